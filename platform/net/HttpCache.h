#pragma once

// The HTTP client's global switch for its own response cache. When disabled
// (the default), every request goes to the network and nothing is cached.
class HttpCache {
public:
    static bool IsDisabled() { return disabled_; }
    static void SetDisabled(bool disabled) { disabled_ = disabled; }

private:
    static inline bool disabled_ = true;
};
