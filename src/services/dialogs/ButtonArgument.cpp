/*
 * Builds button descriptions: the three colour helpers go through Make, which fills the struct by
 * position, so its values must stay in the order of the declared fields. The action is moved along
 * rather than copied.
 */
#include "services/dialogs/ButtonArgument.h"

ButtonArgument ButtonArgument::Make(ButtonColor color, const QString& text, Action action)
{
    return ButtonArgument{color, text, std::move(action)};
}

ButtonArgument ButtonArgument::MakeGray(const QString& text, Action action)
{
    return Make(ButtonColor::Gray, text, std::move(action));
}

ButtonArgument ButtonArgument::MakeRed(const QString& text, Action action)
{
    return Make(ButtonColor::Red, text, std::move(action));
}

ButtonArgument ButtonArgument::MakeBlue(const QString& text, Action action)
{
    return Make(ButtonColor::Blue, text, std::move(action));
}
