/*
 * Finds background items by position or uri and works out which one is in use. The pointers
 * returned lead into `items`, so changing that vector can leave them dangling.
 */
#include "services/background/BackgroundConfig.h"

#include "database/records/Database.h"
#include "services/background/BackgroundData.h"

const BackgroundItem* BackgroundConfig::GetAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &items[std::size_t(index)];
}

const BackgroundItem* BackgroundConfig::Find(const QString& background) const
{
    for (const BackgroundItem& item : items)
        if (item.uri == background)
            return &item;
    return nullptr;
}

const BackgroundItem* BackgroundConfig::FirstConfig() const
{
    return items.empty() ? nullptr : &items.front();
}

const BackgroundItem* BackgroundConfig::ItemSelected() const
{
    const auto* data = Database::Find<BackgroundData>();
    // A missing record and a uri that is not in the list both give null here, and both fall back
    // to the first item. With an empty list the result is still null, so callers must check it.
    const BackgroundItem* chosen = data ? Find(data->selected) : nullptr;
    return chosen ? chosen : FirstConfig();
}
