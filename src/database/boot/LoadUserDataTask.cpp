/*
 * Builds the player's records from storage and authored defaults, then publishes them as one
 * source. The defaults decide which types exist: a stored record whose type has no default is not
 * loaded. Storage, name and records are all in place before the source joins the database.
 */
#include "database/boot/LoadUserDataTask.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"

void LoadUserDataTask::Execute()
{
    IDataStorage* storage = dataStorage ? dataStorage->GetStorage() : nullptr;
    if (!storage) {
        Log::Error(u"LoadUserDataTask {0} has no storage; user records are not loaded", Name());
        return;
    }
    std::shared_ptr<DatabaseSource> user = CreateRecords(*storage);
    user->SetupStorage(storage);
    user->SetName(QStringLiteral("UserData"));
    Database::AddSource(std::move(user));
}

std::shared_ptr<DatabaseSource> LoadUserDataTask::CreateRecords(IDataStorage& storage) const
{
    auto source = std::make_shared<DatabaseSource>(DatabaseSource::Records(), DatabaseSource::LOW_PRIORITY);
    DatabaseSource::Records records;
    // Without defaults the source stays empty, but it is still added.
    if (!defaultUserData)
        return source;
    for (AssetRecordData* defaults : defaultUserData->Collection()) {
        if (!defaults)
            continue;
        const AssetType& type = defaults->Type();
        std::unique_ptr<AssetRecordData> record;
        if (storage.IsContains(type))
            record = storage.Load(type);
        if (!record) {
            // A clone is used so that changes made while running never reach the authored default.
            record.reset(static_cast<AssetRecordData*>(defaults->Clone().release()));
            storage.Save(*record);
        }
        // The map holds a plain pointer while the source owns the record, so the pointer is taken
        // before ownership moves.
        records.emplace(type.id, record.get());
        source->Own(std::move(record));
    }
    source->Setup(std::move(records), DatabaseSource::LOW_PRIORITY);
    return source;
}
