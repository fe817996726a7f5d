#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>
#include <vector>

// The music tracks, each in an asset bundle of its own.
class BGMConfig : public AssetOf<BGMConfig, AssetRecordData> {
public:
    struct Item {
        QString id;
        // Shown to the player in the music list.
        QString name;
        // The content URI of the track's bundle ("Music/track_01.bundle").
        QString uri;
        // Left out of the music list; still playable by its id.
        bool hide = false;

        static auto Fields()
        {
            return std::tuple{Field("id", &Item::id), Field("name", &Item::name), Field("uri", &Item::uri),
                Field("hide", &Item::hide)};
        }
    };

    static constexpr AssetTypeName kTypeName{"Meridian", "BGMConfig"};
    static auto Fields() { return std::tuple{Field("items", &BGMConfig::items)}; }

    std::vector<Item> items;

    int count() const { return int(items.size()); }
    // The item at `index`; nothing outside the list.
    const Item* GetAt(int index) const;
    // A new list of the items offered to the player (not hidden), in list order.
    std::vector<Item> DisplayItems() const;
    // The first item whose id is exactly `bgm`; nothing if none.
    const Item* Find(const QString& bgm) const;
    // The player's chosen track (SoundData.bgmSelected), else the first item; nothing for an empty list.
    const Item* GetBGM() const;
};
