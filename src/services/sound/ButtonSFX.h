#pragma once

#include "platform/component/Component.h"

#include <QPointer>

class Button;

// Placed on a button: every click plays the click effect on the registered Sound.
class ButtonSFX : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The button listened to; its parent button when left empty.
    Q_PROPERTY(Button* button READ button WRITE setButton NOTIFY buttonChanged FINAL)

public:
    using Component::Component;
    ~ButtonSFX() override;

    Button* button() const { return button_; }
    void setButton(Button* button);

signals:
    void buttonChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RemoveListener();

    QPointer<Button> button_;
    QMetaObject::Connection listener_;
};
