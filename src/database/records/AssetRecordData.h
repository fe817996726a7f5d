#pragma once

#include "platform/assets/AssetType.h"

// Marker of every record.
class RecordData {
public:
    virtual ~RecordData() = default;
};

// Base of every record of the database: a configuration asset found by its
// exact type and saved through the source that serves it.
class AssetRecordData : public Asset, public RecordData {
public:
    // Writes the record that the serving source holds for this type.
    void Save();
};
