#pragma once

#include "jigsaw/records/PuzzleRecordData.h"
#include "jigsaw/records/PuzzleSave.h"
#include "platform/json/Reflection.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

// What the game keeps about one catalogue puzzle: completions, best time per
// cut pattern, and the game in progress.
struct PuzzleData {
    QString id; // catalogue puzzle id
    std::int32_t numberCompleted = 0; // completed games, any pattern
    float bestTime = -1.0f; // kept in the file only; best times live in `records`
    std::vector<PuzzleRecordData> records; // at most one per pattern
    // In memory only: the save has a file of its own.
    std::shared_ptr<PuzzleSave> playingSave;

    static auto Fields()
    {
        return std::tuple{Field("id", &PuzzleData::id), Field("numberCompleted", &PuzzleData::numberCompleted),
            Field("bestTime", &PuzzleData::bestTime), Field("records", &PuzzleData::records),
            Field("playingSave", &PuzzleData::playingSave, Written::No)};
    }

    bool Completed() const { return numberCompleted > 0; }
    bool IsPlaying() const { return playingSave != nullptr; }
    // Fraction of the pieces already on the board, 0 to 1; 0 without a game in progress.
    float PercentProcessing() const;

    // Keeps `save` itself (not a copy) as the game in progress.
    void SavePlaying(std::shared_ptr<PuzzleSave> save) { playingSave = std::move(save); }
    void DeletePlaying() { playingSave.reset(); }
    // The game in progress; empty when there is none.
    const std::shared_ptr<PuzzleSave>& GetPlaying() const { return playingSave; }

    // The first record of exactly `pattern` (case-sensitive); nothing if none.
    PuzzleRecordData* FindRecord(const QString& pattern);
    const PuzzleRecordData* FindRecord(const QString& pattern) const;
    // Whether `bestTime` (seconds) beats or equals the pattern's record (or the record has no valid
    // time); a time of 0 or less never does.
    bool IsNewRecord(const QString& pattern, float bestTime) const;
    // Stores `bestTime` for the pattern without comparing; callers ask IsNewRecord first.
    void SetRecord(const QString& pattern, float bestTime);
    // The pattern's best time in seconds, -1 when there is none or it is not a valid time.
    float FindBestTime(const QString& pattern) const;
};
