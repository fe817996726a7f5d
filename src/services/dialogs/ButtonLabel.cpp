/*
 * Applies a text and a click action to the label and button assigned from QML. When the part it
 * needs is absent, the call logs an error and changes nothing.
 */
#include "services/dialogs/ButtonLabel.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"

void ButtonLabel::setButton(Button* button)
{
    if (button_ == button)
        return;
    button_ = button;
    emit buttonChanged();
}

void ButtonLabel::setLabel(QQuickItem* label)
{
    if (label_ == label)
        return;
    label_ = label;
    emit labelChanged();
}

void ButtonLabel::SetLabel(const QString& text)
{
    if (!label_) {
        Log::Error(u"ButtonLabel {0} has no label for \"{1}\"", objectName(), text);
        return;
    }
    label_->setProperty("text", text);
}

void ButtonLabel::SetActionClick(std::function<void()> action)
{
    if (!button_) {
        Log::Error(u"ButtonLabel {0} has no button", objectName());
        return;
    }
    button_->RemoveAllClickListeners();
    // An empty action is not registered, because calling an empty std::function throws.
    if (action)
        button_->AddClickListener(this, std::move(action));
}
