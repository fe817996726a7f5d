#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>

// The player's background: the uri of the chosen picture, empty until one is chosen.
class BackgroundData : public AssetOf<BackgroundData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "BackgroundData"};
    static auto Fields() { return std::tuple{Field("selected", &BackgroundData::selected)}; }

    QString selected;

    // Chooses `uri` and saves the record.
    void Selected(const QString& uri)
    {
        selected = uri;
        Save();
    }
};
