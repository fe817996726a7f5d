#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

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
    // Removes every listener added with AddClickListener; components that
    // connect to clicked() themselves (a click guard, a sound) keep theirs.
    void RemoveAllClickListeners();

    void OnPointerClick(PointerEvent& event) override;

signals:
    void clicked();

private:
    std::vector<QMetaObject::Connection> listeners_;
};
