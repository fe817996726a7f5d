/*
 * Fills a message dialog from its argument and routes every way out through CloseThenRun. OnAdd
 * sets the texts, wires the close button and takes one pooled button per button argument;
 * OnBackPressed reads the close settings again from the builder's argument. CloseThenRun lets only
 * the first press through, then closes the dialog and hands over the action to run afterwards.
 */
#include "services/dialogs/MessageDialog.h"

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/dialogs/ButtonLabel.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"

namespace {

void SetText(QQuickItem* label, const QString& text)
{
    // Set by name, as QQuickItem itself has no text property.
    if (label)
        label->setProperty("text", text);
}

} // namespace

void MessageDialog::setHeaderLabel(QQuickItem* label)
{
    if (headerLabel_ == label)
        return;
    headerLabel_ = label;
    emit headerLabelChanged();
}

void MessageDialog::setContentLabel(QQuickItem* label)
{
    if (contentLabel_ == label)
        return;
    contentLabel_ = label;
    emit contentLabelChanged();
}

void MessageDialog::setCloseButton(Button* button)
{
    if (closeButton_ == button)
        return;
    closeButton_ = button;
    emit closeButtonChanged();
}

void MessageDialog::OnAdd(const ViewArgumentPtr& argument)
{
    const auto setup = std::dynamic_pointer_cast<MessageDialogArgument>(argument);
    if (!setup) {
        Log::Error(u"MessageDialog must be opened with a MessageDialogArgument");
        return;
    }
    SetText(headerLabel_, setup->title);
    SetText(contentLabel_, setup->content);

    if (closeButton_) {
        SetActive(closeButton_, setup->close.enable);
        // A view can come from the reuse pool, so OnAdd may run again on the same dialog; a
        // listener left in place would still run the close action of the earlier use.
        closeButton_->RemoveAllClickListeners();
        closeButton_->AddClickListener(this, [this, action = setup->close.action] { CloseThenRun(action); });
    }

    for (const ButtonArgument& button : setup->buttons) {
        Pool* pool = FindPool(button.color);
        if (!pool) {
            Log::Error(u"MessageDialog has no button pool of colour {0} for \"{1}\"", button.color, button.text);
            // A button that cannot be made is logged and skipped, and the remaining ones are still
            // added.
            continue;
        }
        auto* label = pool->Create<ButtonLabel>();
        if (!label) {
            Log::Error(u"MessageDialog button pool {0} gives no ButtonLabel", pool->objectName());
            continue;
        }
        label->SetLabel(button.text);
        label->SetActionClick([this, action = button.action] { CloseThenRun(action); });
    }
}

Routine MessageDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine MessageDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void MessageDialog::OnBackPressed()
{
    const ViewBuilderPtr builder = Builder();
    const auto setup = builder ? std::dynamic_pointer_cast<MessageDialogArgument>(builder->addArgument) : nullptr;
    if (setup && setup->close.enable)
        CloseThenRun(setup->close.action);
}

void MessageDialog::CloseThenRun(const std::function<void()>& action)
{
    // Two presses in one frame (two fingers, a tap and the back key) would
    // otherwise queue both actions on the one closing.
    const ViewBuilderPtr builder = Builder();
    // Once removal is under way a later action is dropped, not deferred: with OK and Cancel
    // pressed together, only the one that arrives first runs.
    if (!builder || builder->removing)
        return;
    CloseThenCall(this, action);
}

Pool* MessageDialog::FindPool(ButtonColor color) const
{
    // The first creator of the colour decides, even when its pool is null; a second one of the
    // same colour is not consulted.
    for (const ButtonCreator* creator : buttonCreators_)
        if (creator && creator->color() == color)
            return creator->pool();
    return nullptr;
}
