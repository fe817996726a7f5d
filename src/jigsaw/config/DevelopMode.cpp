/*
 * Stores the switch as a key's presence, so turning it off deletes the entry.
 */
#include "jigsaw/config/DevelopMode.h"

#include "platform/storage/Preferences.h"

bool DevelopMode::Enable()
{
    return Preferences::HasKey(KEY);
}

void DevelopMode::SetEnable(bool enable)
{
    if (enable)
        Preferences::SetInt(KEY, 1);
    else
        Preferences::DeleteKey(KEY);
    Preferences::Save();
}
