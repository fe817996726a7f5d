/*
 * Turns a chosen file into a listed puzzle and takes such a puzzle away again. Add has
 * PictureImport check and crop the photo, encodes the picture and its icon as JPEG, writes both
 * files and lists the number last. Delete goes the other way, from the list to the files. The
 * number ties it all together: the puzzle id and both file paths are derived from it.
 */
#include "catalogue/photos/MyPictures.h"

#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/config/MyPicturesData.h"
#include "catalogue/photos/PictureImport.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"

#include <QBuffer>
#include <QImageWriter>

#include <optional>

namespace {

QString CannotSave()
{
    return QStringLiteral("The picture cannot be saved on this device.");
}

// Encodes in memory, so an encoding failure shows up as nullopt before any file has been touched.
std::optional<QByteArray> Jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace

namespace MyPictures {

Added Add(const QString& path)
{
    MyPicturesData* pictures = MyPicturesData::Current();
    if (!pictures)
        return {QString(), CannotSave()};
    // The defaults stand in when no config is found. The reference is bound to one or the other
    // without a copy, so `defaults` has to live as long as `config`.
    const MyPicturesConfig defaults;
    const MyPicturesConfig* found = MyPicturesConfig::Current();
    const MyPicturesConfig& config = found ? *found : defaults;

    QString refusal;
    const std::optional<PreparedPicture> prepared = PictureImport::Prepare(path, config, &refusal);
    if (!prepared) {
        Log::Warning(u"My pictures: {0} is refused: {1}", path, refusal);
        return {QString(), refusal};
    }
    const std::int32_t number = pictures->NextNumber();
    const std::optional<QByteArray> picture = Jpeg(prepared->picture, config.jpegQuality);
    const std::optional<QByteArray> icon = Jpeg(prepared->icon, config.jpegQuality);
    // Checked before the first write: a number that is not positive or a failed encoding leaves
    // nothing on disk to undo.
    if (number <= 0 || !picture || !icon)
        return {QString(), CannotSave()};
    const QString picturePath = AssetLocation::GetDownloadedUri(MyPicturesData::PictureUri(number));
    const QString iconPath = AssetLocation::GetDownloadedUri(MyPicturesData::IconUri(number));
    if (!Files::WriteAtomically(picturePath, *picture))
        return {QString(), CannotSave()};
    if (!Files::WriteAtomically(iconPath, *icon)) {
        // The picture is already in place here, so it is taken back rather than left without an
        // icon or a list entry.
        Files::Remove(picturePath);
        return {QString(), CannotSave()};
    }
    // Listed only once both files are written, so a listed number has its picture and icon.
    pictures->Add(number);
    const QString puzzleId = MyPicturesData::PuzzleId(number);
    Log::Info(u"My pictures: {0} is added as {1}", path, puzzleId);
    return {puzzleId, QString()};
}

bool Delete(const QString& puzzleId)
{
    MyPicturesData* pictures = MyPicturesData::Current();
    const std::optional<std::int32_t> number = pictures ? pictures->NumberOf(puzzleId) : std::nullopt;
    if (!number)
        return false;
    // Goes by puzzle id, and is skipped when there is no such record; the picture is still
    // deleted.
    if (JigsawData* jigsawData = Database::Find<JigsawData>())
        jigsawData->Forget(puzzleId);
    // The list first: a picture whose files outlive a crash here is simply not shown.
    pictures->Remove(*number);
    Files::Remove(AssetLocation::GetDownloadedUri(MyPicturesData::PictureUri(*number)));
    Files::Remove(AssetLocation::GetDownloadedUri(MyPicturesData::IconUri(*number)));
    Log::Info(u"My pictures: {0} is deleted", puzzleId);
    return true;
}

} // namespace MyPictures
