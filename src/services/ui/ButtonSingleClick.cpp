#include "services/ui/ButtonSingleClick.h"

#include "platform/ui/Button.h"

void ButtonSingleClick::setButton(Button* button)
{
    if (button_ == button)
        return;
    button_ = button;
    emit buttonChanged();
}

void ButtonSingleClick::setDelay(float seconds)
{
    if (delay_ == seconds)
        return;
    delay_ = seconds;
    emit delayChanged();
}

void ButtonSingleClick::Start()
{
    if (!button_)
        button_ = qobject_cast<Button*>(parentItem());
    // The connection ends when either side is destroyed.
    if (button_)
        connect(button_, &Button::clicked, this, &ButtonSingleClick::OnClick);
}

void ButtonSingleClick::OnClick()
{
    StartRoutine(RoutineGuard());
}

Routine ButtonSingleClick::RoutineGuard()
{
    locked_ = button_;
    locked_->setInteractable(false);
    co_await WaitSeconds{delay_};
    Unlock();
}

// Hiding the view stops the guard's wait; the button must not stay locked.
void ButtonSingleClick::OnDisable()
{
    Unlock();
}

void ButtonSingleClick::Unlock()
{
    if (locked_)
        locked_->setInteractable(true);
    locked_ = nullptr;
}
