#pragma once

#include "platform/component/Component.h"

#include <QtQml/qqmlregistration.h>

// Base of the clickable controls: a component whose clicks can be switched off
// without disabling its subtree. A control that is not interactable still
// takes the pointer (it hides what lies below it) but does nothing with it.
class Selectable : public Component {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool interactable READ interactable WRITE setInteractable NOTIFY interactableChanged)

public:
    explicit Selectable(QQuickItem* parent = nullptr);

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    // Interactable, enabled (no canvas group above turned it off) and active.
    bool IsInteractable() const;

signals:
    void interactableChanged();

private:
    bool interactable_ = true;
};
