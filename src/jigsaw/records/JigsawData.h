#pragma once

#include "database/records/AssetRecordData.h"
#include "jigsaw/records/PuzzleData.h"
#include "jigsaw/records/PuzzleSave.h"

#include <QString>

#include <memory>
#include <tuple>
#include <vector>

// The game's user record: every puzzle ever looked up, with its completions,
// best times and game in progress, and the game-wide switches. One for the
// whole run, owned by the record database. Main thread only.
class JigsawData : public AssetOf<JigsawData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "JigsawData"};
    static auto Fields()
    {
        return std::tuple{Field("puzzles", &JigsawData::puzzles), Field("vibrate", &JigsawData::vibrate),
            Field("previewPicture", &JigsawData::previewPicture), Field("played", &JigsawData::played)};
    }

    JigsawData() = default;
    // Copies own their entries, so a clone of the authored default never shares one with it.
    JigsawData(const JigsawData& other);
    JigsawData& operator=(const JigsawData& other);

    // In first-lookup order. Entries are held by pointer so a PuzzleData& stays
    // valid while later lookups append.
    std::vector<std::shared_ptr<PuzzleData>> puzzles;
    bool vibrate = true; // the device vibrates on piece events
    bool previewPicture = true; // the board shows the faint full picture
    bool played = false; // the first-run start has happened

    // The entry of exactly `puzzleId`; an unlisted id is appended and the record saved at once.
    PuzzleData& FindOrCreate(const QString& puzzleId);
    // Whether the puzzle has a game in progress.
    bool IsSaving(const QString& puzzleId);
    // Keeps `puzzleSave` itself as the game in progress and writes its save file (not the record).
    void SnapShot(const QString& puzzleId, std::shared_ptr<PuzzleSave> puzzleSave);
    // Forgets the game in progress and deletes its save file (not the record).
    void DeleteSave(const QString& puzzleId);
    // A finished game: the save goes, one more completion, the record is saved.
    void Complete(const QString& puzzleId);
    // Whether `playedTime` (seconds) is a new best for the puzzle with `pattern`.
    bool IsNewRecord(const QString& puzzleId, const QString& pattern, float playedTime);
    // Stores `playedTime` as the pattern's best and saves the record.
    void SetNewRecord(const QString& puzzleId, const QString& pattern, float playedTime);
    // A puzzle that no longer exists: its save file and its entry go, and the record is saved.
    void Forget(const QString& puzzleId);

private:
    PuzzleData* Find(const QString& puzzleId) const;
};
