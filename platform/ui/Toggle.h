#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

// An engine-style toggle: a click flips isOn while it is interactable. Every
// change of isOn, by a click or by code, emits valueChanged with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY valueChanged)

public:
    explicit Toggle(QQuickItem* parent = nullptr);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);

    // Calls `listener` with the new value after every change until it is
    // removed or `context` is deleted (this toggle when `context` is null).
    QMetaObject::Connection AddValueChangedListener(QObject* context, std::function<void(bool)> listener);
    void RemoveValueChangedListener(const QMetaObject::Connection& listener);

    void OnPointerClick(PointerEvent& event) override;

signals:
    void valueChanged(bool isOn);

private:
    bool isOn_ = false;
};
