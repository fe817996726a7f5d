#pragma once

#include "database/records/ScriptableSource.h"
#include "framework/boot/AssetTask.h"

#include <QString>

#include <memory>
#include <tuple>

// Replaces master records with versions from the remote configuration: the
// values activated on an earlier run apply at once, then a fetch starts, and
// its values, when it succeeds, are activated and applied in the frame they
// arrive. Applied records are served by the source "RemoteConfig" (priority 3),
// rebuilt whole on each application. Only the record types that
// `masterDataSource` lists can be replaced.
class RemoteConfigTask : public AssetOf<RemoteConfigTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "RemoteConfigTask"};
    static auto Fields() { return std::tuple{Field("masterDataSource", &RemoteConfigTask::masterDataSource)}; }

    static inline const QString DATA_SOURCE_NAME = QStringLiteral("RemoteConfig");

    ScriptableSource* masterDataSource = nullptr;

    void Execute() override;

private:
    void OnFetched();
    void ApplyValues();
    // A new record of the type named `typeName`, filled from `value`; nothing (logged) when it cannot be had.
    std::unique_ptr<AssetRecordData> GenerateRecord(const QString& typeName, const QString& value) const;
};
