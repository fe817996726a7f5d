/*
 * Turns one list row into several entries: Reload first builds the items still missing, then gives
 * each one its entry number. Built items are reused on later reloads, so scrolling changes their
 * content and not the items themselves.
 */
#include "catalogue/widgets/ListRowItem.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

ListRowItem::ListRowItem(QQuickItem* parent)
    : Component(parent)
{}

void ListRowItem::SetNumberCol(int columns)
{
    // A count of zero or less becomes 1, so a row has at least one column.
    columns = std::max(1, columns);
    if (numberCol_ == columns)
        return;
    numberCol_ = columns;
    emit numberColChanged();
}

void ListRowItem::setItemTemplate(const QString& resourcePath)
{
    if (itemTemplate_ == resourcePath)
        return;
    itemTemplate_ = resourcePath;
    emit itemTemplateChanged();
}

void ListRowItem::setAnchor(QQuickItem* anchor)
{
    if (anchor_ == anchor)
        return;
    anchor_ = anchor;
    emit anchorChanged();
}

void ListRowItem::Reload(RecyclingList& list, int index)
{
    while (int(items_.size()) < numberCol_) {
        QString error;
        QQuickItem* item = Scene::Instantiate(itemTemplate_, anchor_ ? anchor_.get() : this, &error);
        if (!item) {
            Log::Error(u"The row item template {0} cannot be built: {1}", itemTemplate_, error);
            // Without this exit a broken template would loop forever; the items already built are
            // still reloaded, and the next Reload tries again.
            break;
        }
        items_.push_back(item);
    }
    if (index_ != index) {
        index_ = index;
        emit indexChanged();
    }
    // Items reload even when the row index is unchanged, since the data behind it may differ. With
    // 2 columns, row 3 shows entries 6 and 7.
    for (size_t column = 0; column < items_.size(); ++column) {
        // An item that does not implement the list interface is left as built.
        if (auto* item = dynamic_cast<IRecyclingListItem*>(items_[column]))
            item->Reload(list, int(column) + index * numberCol_);
    }
}
