/*
 * Looks up tracks in the item list; the pointers it returns point into that vector, so changing
 * the vector can invalidate them.
 */
#include "services/sound/BGMConfig.h"

#include "database/records/Database.h"
#include "services/sound/SoundData.h"

const BGMConfig::Item* BGMConfig::GetAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &items[std::size_t(index)];
}

std::vector<BGMConfig::Item> BGMConfig::DisplayItems() const
{
    std::vector<Item> shown;
    for (const Item& item : items)
        if (!item.hide)
            shown.push_back(item);
    return shown;
}

const BGMConfig::Item* BGMConfig::Find(const QString& bgm) const
{
    for (const Item& item : items)
        if (item.id == bgm)
            return &item;
    return nullptr;
}

// A selected id that is not in the list falls back to item 0. Neither step looks at hide, so the
// result can be a hidden track.
const BGMConfig::Item* BGMConfig::GetBGM() const
{
    if (const SoundData* data = Database::Find<SoundData>())
        if (const Item* chosen = Find(data->bgmSelected))
            return chosen;
    return GetAt(0);
}
