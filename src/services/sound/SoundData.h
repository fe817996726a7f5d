#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>

// The player's sound settings: effects and music on or off, and the chosen track.
class SoundData : public AssetOf<SoundData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "SoundData"};
    static auto Fields()
    {
        return std::tuple{Field("bgm", &SoundData::bgm), Field("sfx", &SoundData::sfx),
            Field("bgmSelected", &SoundData::bgmSelected)};
    }

    bool bgm = false;
    bool sfx = false;
    QString bgmSelected;

    // Chooses the track; the caller saves.
    void Select(const QString& bgmId) { bgmSelected = bgmId; }
};
