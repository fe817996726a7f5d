/*
 * Moves items between two lists of weak pointers, one for items in use and one for items waiting,
 * and keeps each item's parent and active state in step with its list. Taking an item reuses a
 * waiting one or instantiates the pattern; putting one back first finds the pooled item that the
 * given component sits in. Each move adds the item to one list and erases it from the other, so it
 * is not in both once the move is done.
 */
#include "services/dialogs/Pool.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace {

// Also drops entries whose item has been destroyed, so dead pointers go whenever an item moves.
void Erase(Pool::Items& items, const QQuickItem* item)
{
    std::erase_if(items, [item](const QPointer<QQuickItem>& entry) { return entry == item || !entry; });
}

} // namespace

QQuickItem* Pool::rootActive() const
{
    // The pool stands in when no root was set and also when the root has been destroyed, since the
    // pointer then reads null.
    return rootActive_ ? rootActive_.data() : const_cast<Pool*>(this);
}

void Pool::setRootActive(QQuickItem* root)
{
    if (rootActive_ == root)
        return;
    rootActive_ = root;
    emit rootActiveChanged();
}

QQuickItem* Pool::rootInactive() const
{
    return rootInactive_ ? rootInactive_.data() : const_cast<Pool*>(this);
}

void Pool::setRootInactive(QQuickItem* root)
{
    if (rootInactive_ == root)
        return;
    rootInactive_ = root;
    emit rootInactiveChanged();
}

void Pool::setPattern(const QString& pattern)
{
    if (pattern_ == pattern)
        return;
    pattern_ = pattern;
    emit patternChanged();
}

QQuickItem* Pool::Take()
{
    // Items deleted from outside the pool are simply forgotten.
    std::erase_if(inactives_, [](const QPointer<QQuickItem>& entry) { return !entry; });
    QQuickItem* item = nullptr;
    if (!inactives_.empty()) {
        item = inactives_.back();
        inactives_.pop_back();
    } else {
        item = Clone();
    }
    if (item)
        MakeActive(item);
    return item;
}

QQuickItem* Pool::Clone()
{
    QString error;
    QQuickItem* item = Scene::Instantiate(pattern_, rootActive(), &error);
    if (!item)
        Log::Error(u"Pool {0} cannot build its pattern {1}: {2}", objectName(), pattern_, error);
    return item;
}

void Pool::MakeActive(QQuickItem* item)
{
    // Erased before it is added, so an item is not listed twice.
    Erase(actives_, item);
    actives_.emplace_back(item);
    Erase(inactives_, item);
    SetParentKeepWorld(item, rootActive());
    SetActive(item, true);
}

void Pool::Recycle(QQuickItem* component)
{
    QQuickItem* item = component;
    auto inUse = [this](const QQuickItem* candidate) {
        return std::find(actives_.begin(), actives_.end(), candidate) != actives_.end();
    };
    // Climbs from, say, a label to the button that holds it, and stops at the nearest ancestor in
    // use. A null component skips the loop and ends in the warning.
    while (item && !inUse(item))
        item = item->parentItem();
    if (!item) {
        Log::Warning(u"Pool {0} cannot put back {1}: it is not one of its items in use", objectName(),
            component ? component->objectName() : QString());
        return;
    }
    Erase(inactives_, item);
    inactives_.emplace_back(item);
    Erase(actives_, item);
    SetParentKeepWorld(item, rootInactive());
    SetActive(item, false);
}

void Pool::RecycleAll()
{
    // Recycle erases from actives_, which would upset a loop over that list, so the loop runs over
    // a copy.
    const Items inUse = actives_;
    for (const QPointer<QQuickItem>& item : inUse)
        if (item)
            Recycle(item);
}
