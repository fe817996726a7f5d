#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <cstdint>
#include <tuple>
#include <vector>

// How the player's own pictures become puzzles: the category they are listed
// in, the sizes a picture is stored at, and which pictures are refused.
class MyPicturesConfig : public AssetOf<MyPicturesConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Games", "MyPicturesConfig"};
    static auto Fields()
    {
        return std::tuple{Field("categoryId", &MyPicturesConfig::categoryId),
            Field("categoryName", &MyPicturesConfig::categoryName), Field("icon", &MyPicturesConfig::icon),
            Field("pictureSize", &MyPicturesConfig::pictureSize), Field("iconSize", &MyPicturesConfig::iconSize),
            Field("jpegQuality", &MyPicturesConfig::jpegQuality), Field("minimumSide", &MyPicturesConfig::minimumSide),
            Field("maximumPixels", &MyPicturesConfig::maximumPixels),
            Field("maximumFileBytes", &MyPicturesConfig::maximumFileBytes),
            Field("defaultPattern", &MyPicturesConfig::defaultPattern), Field("patterns", &MyPicturesConfig::patterns)};
    }

    QString categoryId = QStringLiteral("MyPictures");
    // The category's title on the categories screen.
    QString categoryName = QStringLiteral("My pictures");
    // Content URI of the category's picture while it holds no picture.
    QString icon;
    // Side of the square a picture is stored at, as the catalogue's pictures are.
    std::int32_t pictureSize = 1024;
    // Side of the square icon stored beside it, as the catalogue's icons are.
    std::int32_t iconSize = 256;
    std::int32_t jpegQuality = 90;
    // A picture whose short side is shorter is refused.
    std::int32_t minimumSide = 256;
    // A picture of more pixels is refused before it is decoded.
    std::int64_t maximumPixels = 50000000;
    // A file larger than this is refused before it is read.
    std::int64_t maximumFileBytes = 200000000;
    QString defaultPattern = QStringLiteral("6_36");
    std::vector<QString> patterns;

    // The record in force; nothing when the database holds none.
    static const MyPicturesConfig* Current();
};
