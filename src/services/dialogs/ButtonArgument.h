#pragma once

#include "services/dialogs/ButtonColor.h"

#include <QString>

#include <functional>

// One button of a message dialog: its colour, its text and what it does once
// the dialog has closed (nothing when empty).
struct ButtonArgument {
    using Action = std::function<void()>;

    ButtonColor color = ButtonColor::Gray;
    QString text;
    Action action;

    static ButtonArgument Make(ButtonColor color, const QString& text, Action action = {});
    static ButtonArgument MakeGray(const QString& text, Action action = {});
    static ButtonArgument MakeRed(const QString& text, Action action = {});
    static ButtonArgument MakeBlue(const QString& text, Action action = {});
};
