#pragma once

#include "platform/component/Component.h"

// Placed on a button: a click opens the feedback dialog.
class OpenFeedBackAction : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    Q_INVOKABLE void OnClick();

protected:
    void Start() override;
};
