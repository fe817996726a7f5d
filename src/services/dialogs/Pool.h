#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QString>

#include <vector>

// A pool of UI items cloned from one template. Items in use are children of
// rootActive, items put back wait, inactive, under rootInactive; both default
// to the pool's own item. Nothing is destroyed: put-back items are reused,
// the most recently put back first.
class Pool : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rootActive READ rootActive WRITE setRootActive NOTIFY rootActiveChanged FINAL)
    Q_PROPERTY(QQuickItem* rootInactive READ rootInactive WRITE setRootInactive NOTIFY rootInactiveChanged FINAL)
    // The resource path of the item template ("Views/DialogButtonBlue").
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged FINAL)

public:
    using Component::Component;
    using Items = std::vector<QPointer<QQuickItem>>;

    QQuickItem* rootActive() const;
    void setRootActive(QQuickItem* root);
    QQuickItem* rootInactive() const;
    void setRootInactive(QQuickItem* root);
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);

    const Items& Actives() const { return actives_; }
    const Items& Inactives() const { return inactives_; }

    // The component T of an item taken into use: the last one put back, or a
    // new clone of the pattern. Nothing when the pattern cannot be built or
    // its item has no T (the item stays in use then).
    template <class T>
    T* Create()
    {
        QQuickItem* item = Take();
        return item ? ComponentOf<T>(item) : nullptr;
    }

    // Puts back the item that `component` belongs to (the item or something inside it).
    void Recycle(QQuickItem* component);
    // Puts back every item in use.
    void RecycleAll();

signals:
    void rootActiveChanged();
    void rootInactiveChanged();
    void patternChanged();

private:
    QQuickItem* Take();
    QQuickItem* Clone();
    void MakeActive(QQuickItem* item);

    // The item itself when it is a T, otherwise the first T inside it.
    template <class T>
    static T* ComponentOf(QQuickItem* item)
    {
        if (auto* component = qobject_cast<T*>(item))
            return component;
        for (QQuickItem* child : item->childItems())
            if (T* component = ComponentOf<T>(child))
                return component;
        return nullptr;
    }

    QPointer<QQuickItem> rootActive_;
    QPointer<QQuickItem> rootInactive_;
    QString pattern_;
    Items actives_;
    Items inactives_;
};
