#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QQmlListProperty>

#include <vector>

class Toggle;

// Placed on a toggle: each change shows `enables` and hides `disables` when on,
// and the opposite when off. The layout decides the state before the first change.
class ToggleSetActive : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The watched toggle; its parent toggle when left empty.
    Q_PROPERTY(Toggle* toggle READ toggle WRITE setToggle NOTIFY toggleChanged FINAL)
    Q_PROPERTY(QQmlListProperty<QQuickItem> enables READ enablesList FINAL)
    Q_PROPERTY(QQmlListProperty<QQuickItem> disables READ disablesList FINAL)

public:
    using Component::Component;

    Toggle* toggle() const { return toggle_; }
    void setToggle(Toggle* toggle);
    QQmlListProperty<QQuickItem> enablesList() { return {this, &enables}; }
    QQmlListProperty<QQuickItem> disablesList() { return {this, &disables}; }

    void OnChangeValue();

    QList<QQuickItem*> enables;
    QList<QQuickItem*> disables;

signals:
    void toggleChanged();

protected:
    void Awake() override;

private:
    QPointer<Toggle> toggle_;
};
