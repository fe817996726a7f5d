#pragma once

#include "database/storage/IDataStorage.h"
#include "jigsaw/records/PuzzleSave.h"

#include <QString>

#include <memory>

// The storage of the game record JigsawData: the record file by the generic
// rule (Data/Jigsaw_JigsawData.json), plus one save file per puzzle with a game
// in progress ("Jigsaws/<id>.json"), attached to the record when it loads.
// Serves only JigsawData. Main thread only.
class JigsawUserDataStorage : public AssetOf<JigsawUserDataStorage, DataStorageScriptable>, public IDataStorage {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "JigsawUserDataStorage"};

    using IDataStorage::IsContains;
    // Whether the record file of `type` exists.
    bool IsContains(const AssetType& type) override;
    // The game record read from its file, each listed puzzle's save attached; nothing
    // (and an error line) for any other type or an unreadable record file.
    std::unique_ptr<AssetRecordData> Load(const AssetType& type) override;
    // Writes the record file, replacing the old one atomically.
    void Save(const AssetRecordData& value) override;

    // Full path of the puzzle's save file under the writable data folder.
    static QString MakePath(const QString& puzzleId);
    // Creates the folder if needed and replaces the save file atomically; false
    // (and an error line) when it cannot be written, the old file then untouched,
    // and when the file was there at start but could not be read.
    static bool SavePuzzle(const QString& puzzleId, const PuzzleSave& puzzleSave);
    // Deletes the save file; a missing file is not an error. A file that could
    // not be read at start is left alone.
    static void DeletePuzzle(const QString& puzzleId);
    static bool FileContains(const QString& path);

    // The puzzle's save read from its file; nothing when absent, unreadable or
    // damaged. A file that does not parse or cannot be played (PuzzleSaveCheck)
    // is logged and kept beside as "<id>.json.corrupt"; one that cannot be read
    // at all is logged and left in place, and no later save replaces it.
    static std::shared_ptr<PuzzleSave> LoadPuzzle(const QString& puzzleId);
};
