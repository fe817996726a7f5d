#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>
#include <vector>

// The effects the game can play, each under its name.
class SFXConfig : public AssetOf<SFXConfig, AssetRecordData> {
public:
    struct Item {
        QString name;
        // The clip: a file path relative to the built-in content folder ("Sounds/button_click.wav").
        QString clip;

        static auto Fields() { return std::tuple{Field("name", &Item::name), Field("clip", &Item::clip)}; }
    };

    static constexpr AssetTypeName kTypeName{"Meridian", "SFXConfig"};
    static auto Fields() { return std::tuple{Field("items", &SFXConfig::items)}; }

    std::vector<Item> items;

    // The first item of exactly that name; nothing if none.
    const Item* Find(const QString& name) const;
};
