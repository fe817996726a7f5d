#pragma once

#include "platform/component/Component.h"

#include <QPointer>

class Button;

// Placed on a button: after a click the button ignores taps for `delay` seconds.
class ButtonSingleClick : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The guarded button; its parent button when left empty.
    Q_PROPERTY(Button* button READ button WRITE setButton NOTIFY buttonChanged FINAL)
    Q_PROPERTY(float delay READ delay WRITE setDelay NOTIFY delayChanged FINAL)

public:
    using Component::Component;

    Button* button() const { return button_; }
    void setButton(Button* button);
    float delay() const { return delay_; }
    void setDelay(float seconds);

signals:
    void buttonChanged();
    void delayChanged();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnClick();
    Routine RoutineGuard();
    void Unlock();

    QPointer<Button> button_;
    // The button this guard disabled and has still to enable again.
    QPointer<Button> locked_;
    float delay_ = 0.5f;
};
