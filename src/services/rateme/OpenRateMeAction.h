#pragma once

#include "platform/component/Component.h"

// Placed on a button: a click asks the rate-me question now, whether or not
// the prompt is due. The question and what follows it run on this component.
class OpenRateMeAction : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    Q_INVOKABLE void OnClick();

protected:
    void Start() override;
};
