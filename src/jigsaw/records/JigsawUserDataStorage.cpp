/*
 * Reads and writes the game record and the save file of each puzzle. Load takes the record first,
 * then attaches a save to each listed puzzle that has something at its path. A file that cannot be
 * read is remembered by path, and SavePuzzle and DeletePuzzle consult that list before they touch
 * the disk. A file that can be read but not used is moved aside instead, which leaves its path
 * free for a new save.
 */
#include "jigsaw/records/JigsawUserDataStorage.h"

#include "database/storage/FileStorage.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/PuzzleSaveCheck.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Files.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Save files that were there at start but could not be read: whatever they
// hold may be the player's, so nothing in this run writes over them or
// deletes them. The value: whether the refusal has been logged yet.
QHash<QString, bool>& UnreadablePaths()
{
    // Built on first use and kept until the program ends, so a path once entered stays refused for
    // the whole run.
    static QHash<QString, bool> paths;
    return paths;
}

bool IsUnreadable(const QString& path, const QString& puzzleId)
{
    const auto it = UnreadablePaths().find(path);
    if (it == UnreadablePaths().end())
        return false;
    // The flag limits the log to one line per path: the first refused save or delete reports it
    // and sets the flag, and later ones are refused silently.
    if (!*it)
        Log::Error(u"The save file of {0} could not be read at start; this run does not replace it", puzzleId);
    *it = true;
    return true;
}

void SetAside(const QString& path, const QString& reason)
{
    const std::optional<QString> kept = Files::KeepAsCorrupt(path);
    Log::Error(u"The file {0} is unreadable ({1}); it is kept as {2}", QFileInfo(path).fileName(), reason,
        kept ? QFileInfo(*kept).fileName() : QStringLiteral("nothing: it cannot be moved"));
}

} // namespace

bool JigsawUserDataStorage::IsContains(const AssetType& type)
{
    return FileStorage::DefaultIsContains(type);
}

std::unique_ptr<AssetRecordData> JigsawUserDataStorage::Load(const AssetType& type)
{
    // The cast to JigsawData below is unchecked, so any other type has to be turned away here.
    if (type.id != AssetTypeOf<JigsawData>().id) {
        Log::Error(u"The game storage serves only {0}; {1} is not loaded", AssetTypeOf<JigsawData>().QualifiedName(),
            type.QualifiedName());
        return nullptr;
    }
    std::unique_ptr<AssetRecordData> record = FileStorage::DefaultLoad(type);
    if (!record)
        return nullptr;
    // Only puzzles listed in the record are looked up. When LoadPuzzle returns nothing, the entry
    // simply has no game in progress and the rest of the record still loads.
    for (const std::shared_ptr<PuzzleData>& entry : static_cast<JigsawData&>(*record).puzzles) {
        // Anything at the path counts, a folder too: it is reported, not taken for a missing save.
        if (entry && QFileInfo::exists(MakePath(entry->id)))
            entry->SavePlaying(LoadPuzzle(entry->id));
    }
    return record;
}

void JigsawUserDataStorage::Save(const AssetRecordData& value)
{
    FileStorage::DefaultSave(value);
}

QString JigsawUserDataStorage::MakePath(const QString& puzzleId)
{
    return DataPaths::DataPath(QStringLiteral("Jigsaws/") + puzzleId + QStringLiteral(".json"));
}

bool JigsawUserDataStorage::SavePuzzle(const QString& puzzleId, const PuzzleSave& puzzleSave)
{
    const QString path = MakePath(puzzleId);
    if (IsUnreadable(path, puzzleId))
        return false;
    return FileStorage::DefaultSave(path, puzzleSave);
}

void JigsawUserDataStorage::DeletePuzzle(const QString& puzzleId)
{
    const QString path = MakePath(puzzleId);
    if (IsUnreadable(path, puzzleId))
        return;
    if (!Files::Remove(path))
        Log::Error(u"The save file of {0} cannot be deleted", puzzleId);
}

bool JigsawUserDataStorage::FileContains(const QString& path)
{
    return Files::Exists(path);
}

std::shared_ptr<PuzzleSave> JigsawUserDataStorage::LoadPuzzle(const QString& puzzleId)
{
    const QString path = MakePath(puzzleId);
    QString error;
    const std::optional<QByteArray> bytes = Files::Read(path, &error);
    if (!bytes) {
        // Entered as false because the refusal itself has not been logged yet; the line below
        // reports only the failed read.
        UnreadablePaths().insert(path, false);
        Log::Error(u"The save file {0} cannot be read ({1}); it stays in place and this run does not replace it",
            QFileInfo(path).fileName(), error);
        return nullptr;
    }
    auto save = std::make_shared<PuzzleSave>();
    if (!Json::Read(std::string_view(bytes->constData(), std::size_t(bytes->size())), *save, &error)) {
        SetAside(path, error);
        return nullptr;
    }
    // A file can parse and still hold a game that cannot be played, so the content is checked
    // before the save is handed out.
    if (const std::optional<QString> problem = PuzzleSaveCheck::Problem(*save, puzzleId)) {
        SetAside(path, *problem);
        return nullptr;
    }
    return save;
}
