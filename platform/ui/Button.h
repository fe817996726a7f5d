#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

// An engine-style button: a click on it (press and release over it, without
// a drag taking the gesture) emits clicked() while it is interactable.
// Templates use it as `import Jigsaw` ... `Button { onClicked: view.OnClickClose() }`.
class Button : public Selectable, public IPointerClickHandler {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Button(QQuickItem* parent = nullptr);

    // Calls `listener` after every click until it is removed or `context` is
    // deleted (this button when `context` is null). Listeners run in the order added.
    QMetaObject::Connection AddClickListener(QObject* context, std::function<void()> listener);
    void RemoveClickListener(const QMetaObject::Connection& listener);

    void OnPointerClick(PointerEvent& event) override;

signals:
    void clicked();
};
