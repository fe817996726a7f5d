#pragma once

#include "platform/component/Component.h"

// Placed on a button inside a view: a click closes that view.
class CloseViewAction : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Closes the nearest view among this object's ancestors; a warning when there is none.
    Q_INVOKABLE void CloseView();

protected:
    void Start() override;
};
