#pragma once

#include "database/records/AssetRecordData.h"
#include "database/records/DatabaseSource.h"

#include <QString>

#include <tuple>
#include <vector>

// An authored collection of records: the master records, or the defaults of
// the user records.
class ScriptableSource : public AssetOf<ScriptableSource> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "ScriptableSource"};
    static auto Fields() { return std::tuple{Field("collection", &ScriptableSource::collection)}; }

    std::vector<AssetRecordData*> collection;

    const std::vector<AssetRecordData*>& Collection() const { return collection; }
    // The first record whose class name (without namespace) is `typeName`; nothing if none.
    AssetRecordData* FindRecord(const QString& typeName) const;
    // Every record under its type; two records of one type are an error (the first stays).
    DatabaseSource::Records Generate() const;
};
