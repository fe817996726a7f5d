#pragma once

#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "database/storage/IDataStorage.h"
#include "framework/boot/AssetTask.h"

#include <memory>
#include <tuple>

// Adds the user records as the source "UserData" (priority 1) with their
// storage: each is read back from storage, or on first use (or when the stored
// data cannot be used) copied from its authored default and saved at once; the
// storage refuses that save over a file it could not read.
class LoadUserDataTask : public AssetOf<LoadUserDataTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "LoadUserDataTask"};
    static auto Fields()
    {
        return std::tuple{Field("defaultUserData", &LoadUserDataTask::defaultUserData),
            Field("dataStorage", &LoadUserDataTask::dataStorage)};
    }

    ScriptableSource* defaultUserData = nullptr;
    DataStorageScriptable* dataStorage = nullptr;

    void Execute() override;

private:
    std::shared_ptr<DatabaseSource> CreateRecords(IDataStorage& storage) const;
};
