/*
 * Builds the argument step by step: each setter changes this one object and returns a shared
 * pointer to it, so a chain ends in Show on the same object, which passes it to the dialog.
 */
#include "services/dialogs/MessageDialogArgument.h"

#include "services/dialogs/MessageDialog.h"
#include "views/core/Views.h"

MessageDialogArgumentPtr MessageDialogArgument::Make(const QString& title, const QString& content)
{
    auto argument = std::make_shared<MessageDialogArgument>();
    argument->title = title;
    argument->content = content;
    return argument;
}

MessageDialogArgumentPtr MessageDialogArgument::SetupTitleContent(const QString& newTitle, const QString& newContent)
{
    title = newTitle;
    content = newContent;
    // Needs an object already held by a shared_ptr, as Make provides; on one created on the stack,
    // shared_from_this throws std::bad_weak_ptr.
    return shared_from_this();
}

MessageDialogArgumentPtr MessageDialogArgument::SetupCloseButton(bool enable, std::function<void()> action)
{
    close.enable = enable;
    close.action = std::move(action);
    return shared_from_this();
}

MessageDialogArgumentPtr MessageDialogArgument::AddButton(ButtonArgument button)
{
    buttons.push_back(std::move(button));
    return shared_from_this();
}

ViewBuilderPtr MessageDialogArgument::Show()
{
    return Views::AddView<MessageDialog>(shared_from_this());
}
