/*
 * Ties a button colour to a pool through two QML properties. MessageDialog walks its list of these
 * and takes the pool of the first one whose colour matches.
 */
#pragma once

#include "services/dialogs/ButtonColor.h"
#include "services/dialogs/Pool.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Where a message dialog takes its buttons of one colour from.
class ButtonCreator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ButtonColors::ButtonColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(Pool* pool READ pool WRITE setPool NOTIFY poolChanged FINAL)

public:
    using QObject::QObject;

    ButtonColor color() const { return color_; }
    void setColor(ButtonColor color);
    Pool* pool() const { return pool_; }
    void setPool(Pool* pool);

signals:
    void colorChanged();
    void poolChanged();

private:
    ButtonColor color_ = ButtonColor::Gray;
    // Not owned: it turns null when the pool is destroyed, and the dialog then logs that this
    // colour has no pool.
    QPointer<Pool> pool_;
};
