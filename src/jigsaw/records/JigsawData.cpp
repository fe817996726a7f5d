/*
 * Keeps one entry per puzzle in memory and keeps the record file and the separate save files in
 * step with it. Apart from Forget, the calls that take a puzzle id go through FindOrCreate, so
 * even a question such as IsSaving can append an entry and save the record. The game in progress
 * sits in the entry and in its own file, so SnapShot and DeleteSave leave the record unsaved
 * unless the lookup adds an entry.
 */
#include "jigsaw/records/JigsawData.h"

#include "jigsaw/records/JigsawUserDataStorage.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <limits>

JigsawData::JigsawData(const JigsawData& other)
    : AssetOf(other)
{
    *this = other;
}

JigsawData& JigsawData::operator=(const JigsawData& other)
{
    // Without this check a self-assignment would clear the very list it is about to copy.
    if (this == &other)
        return *this;
    AssetOf::operator=(other);
    puzzles.clear();
    puzzles.reserve(other.puzzles.size());
    // Null entries are dropped, so the copy can be shorter. Each entry is new, but its playingSave
    // pointer is copied as it is, so both records then refer to the same game in progress.
    for (const std::shared_ptr<PuzzleData>& entry : other.puzzles)
        if (entry)
            puzzles.push_back(std::make_shared<PuzzleData>(*entry));
    vibrate = other.vibrate;
    previewPicture = other.previewPicture;
    played = other.played;
    return *this;
}

PuzzleData* JigsawData::Find(const QString& puzzleId) const
{
    // A hand-edited file may hold null entries; they are never a match.
    for (const std::shared_ptr<PuzzleData>& entry : puzzles)
        if (entry && entry->id == puzzleId)
            return entry.get();
    return nullptr;
}

PuzzleData& JigsawData::FindOrCreate(const QString& puzzleId)
{
    if (PuzzleData* found = Find(puzzleId))
        return *found;
    auto created = std::make_shared<PuzzleData>();
    created->id = puzzleId;
    puzzles.push_back(created);
    Save();
    return *created;
}

bool JigsawData::IsSaving(const QString& puzzleId)
{
    return FindOrCreate(puzzleId).IsPlaying();
}

void JigsawData::SnapShot(const QString& puzzleId, std::shared_ptr<PuzzleSave> puzzleSave)
{
    if (!puzzleSave) {
        Log::Error(u"JigsawData.SnapShot of {0} was given no save; nothing is kept", puzzleId);
        return;
    }
    // The entry shares this object with the caller: later changes to it show in memory at once but
    // reach the file only with the next SnapShot.
    FindOrCreate(puzzleId).SavePlaying(puzzleSave);
    // A failed write is logged by the storage; the game goes on with the save in memory.
    JigsawUserDataStorage::SavePuzzle(puzzleId, *puzzleSave);
}

void JigsawData::DeleteSave(const QString& puzzleId)
{
    FindOrCreate(puzzleId).DeletePlaying();
    JigsawUserDataStorage::DeletePuzzle(puzzleId);
}

void JigsawData::Forget(const QString& puzzleId)
{
    JigsawUserDataStorage::DeletePuzzle(puzzleId);
    const auto unlisted = std::remove_if(puzzles.begin(), puzzles.end(),
        [&puzzleId](const std::shared_ptr<PuzzleData>& entry) { return entry && entry->id == puzzleId; });
    // An unlisted puzzle leaves the record unchanged, so it is not saved; its save file has
    // already been dealt with above.
    if (unlisted == puzzles.end())
        return;
    puzzles.erase(unlisted, puzzles.end());
    Save();
}

void JigsawData::Complete(const QString& puzzleId)
{
    DeleteSave(puzzleId);
    // Held at the top rather than wrapping to a negative count.
    std::int32_t& completed = FindOrCreate(puzzleId).numberCompleted;
    if (completed < std::numeric_limits<std::int32_t>::max())
        completed += 1;
    Save();
}

bool JigsawData::IsNewRecord(const QString& puzzleId, const QString& pattern, float playedTime)
{
    return FindOrCreate(puzzleId).IsNewRecord(pattern, playedTime);
}

void JigsawData::SetNewRecord(const QString& puzzleId, const QString& pattern, float playedTime)
{
    FindOrCreate(puzzleId).SetRecord(pattern, playedTime);
    Save();
}
