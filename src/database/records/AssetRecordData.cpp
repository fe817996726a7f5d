/*
 * Passes on only the type, so a detached copy's own values are not written.
 */
#include "database/records/AssetRecordData.h"

#include "database/records/Database.h"

void AssetRecordData::Save()
{
    Database::Save(Type());
}
