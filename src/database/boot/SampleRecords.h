/*
 * Two record types with the same fields but separate identities, since records are looked up by
 * exact type. TestDatabaseTask logs both, then changes and saves only the user one.
 */
#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>

// Sample records the database self-test reads and writes.
class SampleMasterData : public AssetOf<SampleMasterData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "SampleMasterData"};
    static auto Fields()
    {
        // Pairs each field name with its member; a member left out here is not listed among the
        // record's fields.
        return std::tuple{
            Field("strValue", &SampleMasterData::strValue), Field("intValue", &SampleMasterData::intValue)};
    }

    QString strValue;
    int intValue = 0;
};

class SampleUserData : public AssetOf<SampleUserData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "SampleUserData"};
    static auto Fields()
    {
        return std::tuple{Field("strValue", &SampleUserData::strValue), Field("intValue", &SampleUserData::intValue)};
    }

    QString strValue;
    int intValue = 0;
};
