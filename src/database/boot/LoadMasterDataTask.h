#pragma once

#include "database/records/ScriptableSource.h"
#include "framework/boot/AssetTask.h"

#include <tuple>

// Adds the authored master records as the source "MasterData" (priority 1, no storage).
class LoadMasterDataTask : public AssetOf<LoadMasterDataTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "LoadMasterDataTask"};
    static auto Fields() { return std::tuple{Field("source", &LoadMasterDataTask::source)}; }

    ScriptableSource* source = nullptr;

    void Execute() override;
};
