/*
 * Maps exact types to records and passes saves to the storage, if there is one.
 */
#include "database/records/DatabaseSource.h"

#include "database/storage/IDataStorage.h"
#include "platform/log/Log.h"

DatabaseSource::DatabaseSource(Records records, int priority)
    : records_(std::move(records))
    , priority_(priority)
{}

void DatabaseSource::Setup(Records records, int priority)
{
    // Replaces the lookup map but leaves owned records alone, so records handed to Own before this
    // call stay alive.
    records_ = std::move(records);
    priority_ = priority;
}

AssetRecordData* DatabaseSource::Find(const AssetType& type) const
{
    const auto it = records_.find(type.id);
    return it == records_.end() ? nullptr : it->second;
}

void DatabaseSource::Save(const AssetType& type)
{
    if (!Contains(type)) {
        Log::Error(u"The  DataSource {0} not contains type {1}, so it can't save", name_, type.className);
        return;
    }
    // A source without storage, such as the authored master data, is read-only: the save is logged
    // and dropped.
    if (!storage_) {
        Log::Error(u"The type {0} isn't a UserData", type.className);
        return;
    }
    // A type can be listed with a null record, in which case nothing is written.
    if (AssetRecordData* record = Find(type))
        storage_->Save(*record);
}
