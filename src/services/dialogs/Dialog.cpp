/*
 * Assembles the common dialogs by chaining a MessageDialogArgument, its buttons and Show. Neither
 * ShowMessage nor ShowConfirm enables the close button, so the back key does nothing there and the
 * player must press one of the buttons.
 */
#include "services/dialogs/Dialog.h"

MessageDialogArgumentPtr Dialog::Make(const QString& title, const QString& message)
{
    return MessageDialogArgument::Make(title, message);
}

ViewBuilderPtr Dialog::ShowMessage(const QString& title, const QString& message, Action action)
{
    return Make(title, message)->AddButton(ButtonArgument::MakeBlue(OK, std::move(action)))->Show();
}

ViewBuilderPtr Dialog::ShowConfirm(const QString& title, const QString& message, Action actionOk, Action actionCancel)
{
    return Make(title, message)
        ->AddButton(ButtonArgument::MakeGray(CANCEL, std::move(actionCancel)))
        ->AddButton(ButtonArgument::MakeBlue(OK, std::move(actionOk)))
        ->Show();
}
