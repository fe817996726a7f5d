#pragma once

#include "database/storage/IDataStorage.h"

// One preference entry per record type: the key is the qualified name, the
// value the record's JSON text; every save is flushed to disk at once.
class PreferenceStorage : public AssetOf<PreferenceStorage, DataStorageScriptable>, public IDataStorage {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "PreferenceStorage"};

    using IDataStorage::IsContains;
    bool IsContains(const AssetType& type) override;
    std::unique_ptr<AssetRecordData> Load(const AssetType& type) override { return DefaultLoad(type); }
    void Save(const AssetRecordData& value) override { DefaultSave(value); }

    // An unreadable entry is logged and kept under "<key>.corrupt" (or "<key>.corrupt.N" when that is taken).
    static std::unique_ptr<AssetRecordData> DefaultLoad(const AssetType& type);
    static void DefaultSave(const AssetRecordData& value);
};
