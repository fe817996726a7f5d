/*
 * Turns the authored list into a map by exact type and finds single records by class name. Empty
 * slots are skipped, and the returned pointers carry no ownership.
 */
#include "database/records/ScriptableSource.h"

#include "platform/log/Log.h"

AssetRecordData* ScriptableSource::FindRecord(const QString& typeName) const
{
    for (AssetRecordData* record : collection)
        if (record && record->Type().className == typeName)
            return record;
    return nullptr;
}

DatabaseSource::Records ScriptableSource::Generate() const
{
    DatabaseSource::Records records;
    for (AssetRecordData* record : collection) {
        if (!record)
            continue;
        // For a repeated type the first record stays and the later one is logged.
        if (!records.emplace(record->Type().id, record).second)
            Log::Error(u"The source {0} holds two records of type {1}", Name(), record->Type().className);
    }
    return records;
}
