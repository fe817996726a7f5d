#pragma once

#include "database/records/AssetRecordData.h"

#include <memory>

// Where a user source keeps its records between runs.
class IDataStorage {
public:
    virtual ~IDataStorage() = default;

    template <class T>
    bool IsContains()
    {
        return IsContains(AssetTypeOf<T>());
    }
    // Whether a record of that type is stored.
    virtual bool IsContains(const AssetType& type) = 0;
    // A new record of that type read from storage; nothing when the stored
    // data cannot be used (logged; damaged data is set aside, data that cannot
    // be read at all is left in place and not replaced during the run).
    virtual std::unique_ptr<AssetRecordData> Load(const AssetType& type) = 0;
    // Stores the record under its runtime type; a failure is logged and the
    // record lives on in memory.
    virtual void Save(const AssetRecordData& value) = 0;
};

// Base of storages that are configuration assets.
class DataStorageScriptable : public Asset {
public:
    // The asset itself as a storage; nothing (and an error line) if it is not one.
    IDataStorage* GetStorage();
};
