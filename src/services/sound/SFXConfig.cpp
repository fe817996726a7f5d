/*
 * Finds an effect by exact name, the first match winning over later duplicates.
 */
#include "services/sound/SFXConfig.h"

const SFXConfig::Item* SFXConfig::Find(const QString& name) const
{
    for (const Item& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}
