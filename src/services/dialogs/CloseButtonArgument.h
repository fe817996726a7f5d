#pragma once

#include <functional>

// The close button of a message dialog. When it is disabled the button is
// hidden and the back key does nothing, so the dialog can only be left through
// its buttons.
struct CloseButtonArgument {
    bool enable = false;
    // Runs once the dialog has closed; nothing when empty.
    std::function<void()> action;
};
