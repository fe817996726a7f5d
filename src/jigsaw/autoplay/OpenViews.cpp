/*
 * Searches Qt item trees on behalf of the scripted player. Find() descends recursively to a view
 * by class, while the name searches list matching descendants and filter them by what is shown,
 * and for FindTappable() also by what takes input.
 */
#include "jigsaw/autoplay/OpenViews.h"

#include "platform/ui/CanvasGroup.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QQuickItem>

#include <algorithm>

namespace {

// Walks the whole parent chain because opacity() returns only an item's own value: a child at 1
// under a parent at 0 isn't seen. An item without area doesn't count either.
bool IsShown(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return item->width() > 0 && item->height() > 0;
}

// Compares top-left corners in scene coordinates, y before x: (50, 10) comes before (0, 20).
bool ComesFirst(const QQuickItem* a, const QQuickItem* b)
{
    const QPointF pa = a->mapToScene({0, 0});
    const QPointF pb = b->mapToScene({0, 0});
    return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
}

} // namespace

// A view of the class that takes no input yields nothing for its branch, without a look at its
// children; the search goes on with its siblings.
BaseView* OpenViews::Find(QQuickItem* item, const char* className)
{
    if (!item || !item->isVisible())
        return nullptr;
    auto* view = qobject_cast<BaseView*>(item);
    // A template's root is a QML subclass of the view class.
    if (view && view->inherits(className))
        return BlocksRaycasts(view) && Interactable(view) ? view : nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (BaseView* found = Find(child, className))
            return found;
    }
    return nullptr;
}

QQuickItem* OpenViews::FindTappable(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    QQuickItem* best = nullptr;
    for (QQuickItem* item : root->findChildren<QQuickItem*>(objectName)) {
        if (IsShown(item) && Interactable(item) && (!best || ComesFirst(item, best)))
            best = item;
    }
    return best;
}

std::vector<QQuickItem*> OpenViews::FindShown(QQuickItem* root, const QString& objectName)
{
    std::vector<QQuickItem*> shown;
    if (!root)
        return shown;
    for (QQuickItem* item : root->findChildren<QQuickItem*>(objectName))
        if (IsShown(item))
            shown.push_back(item);
    std::sort(shown.begin(), shown.end(), ComesFirst);
    return shown;
}

bool OpenViews::IsArriving(BaseView* view)
{
    const ViewBuilderPtr builder = Views::FindBuilder(view);
    return builder && builder->adding.IsRunning();
}

QString OpenViews::TextOf(const QQuickItem* root, const char* name)
{
    const auto* label = root ? root->findChild<QQuickItem*>(QString::fromUtf8(name)) : nullptr;
    return label ? label->property("text").toString() : QString();
}
