/*
 * Maps a record type to a JSON file and moves records between the two. Loading reads the raw bytes
 * first and then parses them into a freshly created record; a path whose bytes could not be read
 * goes into one process-wide set. Both forms of saving end in WriteText, which consults that set
 * before it writes, so a failed read blocks later saves to the same path. Damaged content is
 * handled differently: the file is moved or copied aside, and saving to its path stays open.
 */
#include "database/storage/FileStorage.h"

#include "platform/storage/DataPaths.h"
#include "platform/storage/SaveFailures.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Record files that are there but could not be read at start: nothing replaces
// them for the rest of the run, so whatever they hold survives to a run that can read them.
QSet<QString>& UnreadPaths()
{
    // Paths are compared as plain strings, so loading and saving must spell a path the same way;
    // both get it from PathOf when they start from a type.
    static QSet<QString> paths;
    return paths;
}

} // namespace

QString FileStorage::PathOf(const AssetType& type)
{
    QString fileName = type.QualifiedName();
    fileName.replace(u'.', u'_');
    return DataPaths::DataPath(QStringLiteral("Data/%1.json").arg(fileName));
}

bool FileStorage::DefaultIsContains(const AssetType& type)
{
    // Tests presence only: a damaged file counts as contained, and the load that follows can still
    // return null.
    return Files::Exists(PathOf(type));
}

std::unique_ptr<AssetRecordData> FileStorage::DefaultLoad(const AssetType& type)
{
    std::unique_ptr<Asset> created = type.create();
    auto* record = dynamic_cast<AssetRecordData*>(created.get());
    // On either failure `created` still owns the object, so the early return frees it.
    if (!record || !DefaultLoad(PathOf(type), *record))
        return nullptr;
    // Ownership has to leave `created` before the typed pointer takes over, or both would delete
    // the same record.
    created.release();
    return std::unique_ptr<AssetRecordData>(record);
}

bool FileStorage::DefaultLoad(const QString& path, Asset& into)
{
    QString error;
    const std::optional<QByteArray> bytes = Files::Read(path, &error);
    if (!bytes) {
        UnreadPaths().insert(path);
        Log::Error(u"The file {0} cannot be read: {1}; it is left as it is and the record lives in memory this run",
            QFileInfo(path).fileName(), error);
        return false;
    }
    QStringList passedOver;
    if (!AssetJson::ReadKeepingWhatReads(
            std::string_view(bytes->constData(), size_t(bytes->size())), into, passedOver, &error)) {
        // The path is not added to the unread set here, so a later save can write a new file in
        // its place.
        SetAside(path, error);
        return false;
    }
    if (!passedOver.isEmpty()) {
        // The next save rewrites the file with what did read; the file as it was goes aside first.
        const std::optional<QString> kept = Files::KeepCopyAsCorrupt(path, *bytes);
        Log::Warning(u"The file {0} has members that do not read ({1}); they keep their defaults, the file as it was "
                     u"is kept as {2}",
            QFileInfo(path).fileName(), passedOver.join(QStringLiteral("; ")),
            kept ? QFileInfo(*kept).fileName() : QStringLiteral("nothing: it cannot be copied"));
    }
    // A partial read counts as success too, and the caller gets no sign of it beyond the log.
    return true;
}

bool FileStorage::DefaultSave(const AssetRecordData& value)
{
    return DefaultSave(PathOf(value.Type()), value);
}

bool FileStorage::DefaultSave(const QString& path, const Asset& value)
{
    return WriteText(path, AssetJson::Write(value));
}

bool FileStorage::WriteText(const QString& path, const std::string& text)
{
    // Checked before anything is written, because an atomic replace would discard the content that
    // the failed read left untouched.
    if (UnreadPaths().contains(path)) {
        Log::Error(u"The file {0} cannot be saved: it could not be read at start, so it is kept as it is",
            QFileInfo(path).fileName());
        SaveFailures::Report(path, QStringLiteral("the file could not be read at start"));
        return false;
    }
    QString error;
    if (Files::WriteAtomically(path, QByteArray::fromStdString(text), &error))
        return true;
    Log::Error(u"The file {0} cannot be saved: {1}", QFileInfo(path).fileName(), error);
    return false;
}

std::optional<QByteArray> FileStorage::ReadText(const QString& path)
{
    QString error;
    std::optional<QByteArray> bytes = Files::Read(path, &error);
    if (!bytes)
        Log::Error(u"The file {0} cannot be read: {1}", QFileInfo(path).fileName(), error);
    return bytes;
}

void FileStorage::SetAside(const QString& path, const QString& reason)
{
    const std::optional<QString> kept = Files::KeepAsCorrupt(path);
    Log::Error(u"The file {0} is unreadable ({1}); it is kept as {2}", QFileInfo(path).fileName(), reason,
        kept ? QFileInfo(*kept).fileName() : QStringLiteral("nothing: it cannot be moved"));
}
