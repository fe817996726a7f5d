#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class CategoryConfig;

// The player's own pictures, by number in the order they were added. A
// picture's files and its puzzle id follow from its number alone, so nothing
// read from a file or the record ever names a path.
class MyPicturesData : public AssetOf<MyPicturesData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Games", "MyPicturesData"};
    static auto Fields()
    {
        return std::tuple{
            Field("pictures", &MyPicturesData::pictures), Field("lastNumber", &MyPicturesData::lastNumber)};
    }

    std::vector<std::int32_t> pictures;
    // The highest number ever given, so a deleted picture's number is not given again.
    std::int32_t lastNumber = 0;

    // The record in force; nothing when the database holds none.
    static MyPicturesData* Current();

    // "MyPictures/<number>.jpg", found under the downloaded content.
    static QString PictureUri(std::int32_t number);
    static QString IconUri(std::int32_t number);
    static QString PuzzleId(std::int32_t number);

    // The number a listed picture's puzzle id stands for; nothing for any other id.
    std::optional<std::int32_t> NumberOf(const QString& puzzleId) const;
    // A number not given before, whose files are not there either.
    std::int32_t NextNumber() const;
    // Lists the picture and saves the record.
    void Add(std::int32_t number);
    // Takes the picture off the list and saves the record.
    void Remove(std::int32_t number);

    // The pictures as a category: those listed once, with a positive number,
    // whose picture file is there; newest last. A new object after every change,
    // so a holder of an earlier one keeps what it holds.
    std::shared_ptr<const CategoryConfig> Category() const;

private:
    mutable std::shared_ptr<const CategoryConfig> category_;
    mutable const void* categoryConfig_ = nullptr;
};
