#pragma once

#include "platform/component/Component.h"

#include <QPointer>

// Placed on a canvas group that starts hidden: from the first frame it is
// transparent, not interactable and lets touches through, until Appear().
class InvisibleCanvasGroup : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The group it hides; its parent item when left empty.
    Q_PROPERTY(QQuickItem* canvasGroup READ canvasGroup WRITE setCanvasGroup NOTIFY canvasGroupChanged FINAL)

public:
    using Component::Component;

    QQuickItem* canvasGroup() const { return canvasGroup_; }
    void setCanvasGroup(QQuickItem* group);

    Q_INVOKABLE void Disappear();
    Q_INVOKABLE void Appear();

signals:
    void canvasGroupChanged();

protected:
    void Awake() override;

private:
    void Show(bool visible);

    QPointer<QQuickItem> canvasGroup_;
};
