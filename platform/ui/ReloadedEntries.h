#pragma once

#include "platform/ui/RecyclingList.h"

#include <QObject>
#include <QPointer>

// A list's entries come from a template of their own, which cannot name the
// screen that shows them: the screen takes up their reloads instead.
//
// Makes `list` the one `owner` keeps in `kept` and hands every item of type
// `Entry` that it reloads to `onReload`; the former list's signals no longer
// reach `owner`. False when `list` is already the one kept.
template <class Entry, class Handler>
bool KeepListReloading(QObject* owner, QPointer<RecyclingList>& kept, RecyclingList* list, Handler onReload)
{
    if (kept == list)
        return false;
    if (kept)
        QObject::disconnect(kept, nullptr, owner, nullptr);
    kept = list;
    if (kept)
        QObject::connect(kept, &RecyclingList::itemReloaded, owner, [onReload](QQuickItem* item) {
            if (auto* entry = qobject_cast<Entry*>(item))
                onReload(entry);
        });
    return true;
}
