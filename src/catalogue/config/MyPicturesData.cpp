/*
 * Keeps the numbered list of the player's own pictures and presents it as a category. File URIs
 * and puzzle ids are computed from the number, so a new picture needs only a number from
 * NextNumber, which reserves nothing, and then a call to Add. Category combines the list, the
 * settings and the files on the device, and its result is reused until Add or Remove drops it or
 * another settings record is in force.
 */
#include "catalogue/config/MyPicturesData.h"

#include "catalogue/config/CategoryConfig.h"
#include "catalogue/config/MyPicturesConfig.h"
#include "database/records/Database.h"
#include "requests/AssetLocation.h"

#include <algorithm>
#include <limits>

namespace {

const QString kFolder = QStringLiteral("MyPictures");

bool Listed(const std::vector<std::int32_t>& numbers, std::int32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace

MyPicturesData* MyPicturesData::Current()
{
    return Database::Find<MyPicturesData>();
}

QString MyPicturesData::PictureUri(std::int32_t number)
{
    return QStringLiteral("%1/%2.jpg").arg(kFolder).arg(number);
}

QString MyPicturesData::IconUri(std::int32_t number)
{
    return QStringLiteral("%1/%2_icon.jpg").arg(kFolder).arg(number);
}

QString MyPicturesData::PuzzleId(std::int32_t number)
{
    return PuzzleConfig::IdentifierOf(PictureUri(number));
}

// Computes the id of each listed number and compares, instead of parsing the text: 7 gives
// "MyPictures/7.jpg" and so "MyPictures_7", which is matched only while 7 is listed.
std::optional<std::int32_t> MyPicturesData::NumberOf(const QString& puzzleId) const
{
    for (const std::int32_t number : pictures)
        if (number > 0 && PuzzleId(number) == puzzleId)
            return number;
    return std::nullopt;
}

std::int32_t MyPicturesData::NextNumber() const
{
    // A damaged record may start again from 0: numbers whose files are still
    // there are passed over, so no picture is written over.
    std::int32_t number = std::max(lastNumber, std::int32_t(0));
    do {
        // Tested before the increment, because signed overflow is undefined. The 0 returned means
        // that no number is left; it can't be mistaken for a picture, since those have positive
        // numbers.
        if (number == std::numeric_limits<std::int32_t>::max())
            return 0;
        ++number;
    } while (Listed(pictures, number) || AssetLocation::Downloaded(PictureUri(number))
        || AssetLocation::Downloaded(IconUri(number)));
    return number;
}

void MyPicturesData::Add(std::int32_t number)
{
    pictures.push_back(number);
    // Adding a lower number must not move the counter back. Remove leaves the counter alone for
    // the same reason.
    lastNumber = std::max(lastNumber, number);
    category_.reset();
    Save();
}

void MyPicturesData::Remove(std::int32_t number)
{
    pictures.erase(std::remove(pictures.begin(), pictures.end(), number), pictures.end());
    category_.reset();
    Save();
}

std::shared_ptr<const CategoryConfig> MyPicturesData::Category() const
{
    const MyPicturesConfig* found = MyPicturesConfig::Current();
    // Compares the address of the settings record, not its content. The files are not looked at
    // again while the cached category is reused.
    if (category_ && categoryConfig_ == found)
        return category_;
    const MyPicturesConfig defaults;
    const MyPicturesConfig& config = found ? *found : defaults;
    auto category = std::make_shared<CategoryConfig>();
    category->id = config.categoryId;
    category->name = config.categoryName;
    category->icon = config.icon;
    // Built in: the pictures are on the device or nowhere, never downloaded.
    category->builtIn = true;
    std::vector<std::int32_t> shown;
    for (const std::int32_t number : pictures) {
        if (number <= 0 || Listed(shown, number) || !AssetLocation::Downloaded(PictureUri(number)))
            continue;
        shown.push_back(number);
        PuzzleConfig puzzle;
        puzzle.image = PictureUri(number);
        puzzle.defaultPattern = config.defaultPattern;
        puzzle.patterns = config.patterns;
        category->puzzles.push_back(std::move(puzzle));
        // Repeated for each picture shown, so the last one with an icon file decides. With 1, 2
        // and 3 shown and no icon file for 3, the category gets the icon of 2.
        if (AssetLocation::Downloaded(IconUri(number)))
            category->icon = IconUri(number);
    }
    category_ = std::move(category);
    categoryConfig_ = found;
    return category_;
}
