#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

// Spins an item: every frame it turns by euler.z degrees, counter-clockwise
// for positive angles (y up). The turn is per frame, not per second. Scene
// items only turn in the screen's plane, so euler.x and euler.y are ignored.
class AutoRotation : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVector3D euler READ euler WRITE setEuler NOTIFY eulerChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit AutoRotation(QQuickItem* parent = nullptr);

    // Degrees per frame about x, y and z.
    QVector3D euler() const { return euler_; }
    void setEuler(QVector3D euler);
    // The item turned; the parent item when unset.
    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

signals:
    void eulerChanged();
    void targetChanged();

protected:
    void Update() override;

private:
    QVector3D euler_;
    QPointer<QQuickItem> target_;
};
