#pragma once

#include "framework/boot/BootstrapConfig.h"
#include "platform/component/Component.h"

// The application's one entry point: when it starts, it runs its
// configuration's start-up routine, which lives as long as this component.
class Bootstrap : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    BaseBootstrapConfig* config = nullptr;

protected:
    void Start() override;
};
