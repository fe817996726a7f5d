/*
 * Stores the index before raising reloadEvent, so handlers already read the new entry.
 */
#include "catalogue/widgets/ListItemWrapper.h"

ListItemWrapper::ListItemWrapper(QQuickItem* parent)
    : Component(parent)
{}

void ListItemWrapper::Reload(RecyclingList&, int index)
{
    index_ = index;
    emit reloadEvent(this);
}
