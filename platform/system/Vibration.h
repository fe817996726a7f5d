#pragma once

// The device's vibration motor. The desktop has none: there a call is logged
// ("Vibrate", info level) so that play sessions and tests can see it happen.
class Vibration {
public:
    // One short vibration; returns at once.
    static void Vibrate();
};
