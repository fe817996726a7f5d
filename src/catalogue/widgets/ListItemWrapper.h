#pragma once

#include "platform/component/Component.h"
#include "platform/ui/IRecyclingListItem.h"

#include <QtQml/qqmlregistration.h>

// The base of every reloadable list item (category entries, thumbnails,
// music and background entries): it remembers the entry it shows and
// announces each reload, which the owning screen handles.
class ListItemWrapper : public Component, public IRecyclingListItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index NOTIFY reloadEvent)

public:
    explicit ListItemWrapper(QQuickItem* parent = nullptr);

    // The entry last given to the item; -1 before its first reload.
    int index() const { return index_; }

    // Remembers `index`, then raises reloadEvent.
    void Reload(RecyclingList& list, int index) override;

signals:
    // The item's reload event: it now shows index(), and the owning screen
    // fills it in. Templates bind it as onReloadEvent (QML cannot name a
    // handler for a signal that starts with a capital).
    void reloadEvent(ListItemWrapper* item);

private:
    int index_ = -1;
};
