#pragma once

#include "services/dialogs/ButtonArgument.h"
#include "services/dialogs/CloseButtonArgument.h"
#include "views/core/ViewArgument.h"
#include "views/core/ViewBuilder.h"

#include <QString>

#include <memory>
#include <vector>

class MessageDialogArgument;
using MessageDialogArgumentPtr = std::shared_ptr<MessageDialogArgument>;

// What a message dialog shows, built by chained calls and opened with Show():
//   MessageDialogArgument::Make(title, text)->AddButton(ButtonArgument::MakeBlue("OK"))->Show();
// The dialog reads it again when the back key is pressed, so it is shared:
// make it with Make (the setters and Show hand out shared pointers to it).
class MessageDialogArgument : public ViewArgument, public std::enable_shared_from_this<MessageDialogArgument> {
public:
    QString title;
    QString content;
    CloseButtonArgument close;
    std::vector<ButtonArgument> buttons;

    // A new argument with those texts, no buttons and the close button disabled.
    static MessageDialogArgumentPtr Make(const QString& title, const QString& content);

    MessageDialogArgumentPtr SetupTitleContent(const QString& title, const QString& content);
    MessageDialogArgumentPtr SetupCloseButton(bool enable, std::function<void()> action = {});
    // Appends a button; buttons appear in the order added.
    MessageDialogArgumentPtr AddButton(ButtonArgument button);

    // Opens the message dialog with this argument.
    ViewBuilderPtr Show();
};
