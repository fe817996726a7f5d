/*
 * Answers questions about one puzzle's progress and best times. The time methods all rest on
 * FindRecord, a linear search by pattern, and treat a missing record and one without a valid time
 * alike.
 */
#include "jigsaw/records/PuzzleData.h"

float PuzzleData::PercentProcessing() const
{
    if (!playingSave || !playingSave->model)
        return 0.0f;
    // The grid is square: with number 4 there are 16 cells, so 4 entries in boardZone give 0.25.
    const std::int32_t cells = playingSave->model->number * playingSave->model->number;
    // A save without a grid has no progress to show (and must not divide by zero).
    if (cells <= 0)
        return 0.0f;
    return float(std::int32_t(playingSave->boardZone.size())) / float(cells);
}

PuzzleRecordData* PuzzleData::FindRecord(const QString& pattern)
{
    for (PuzzleRecordData& record : records)
        if (record.pattern == pattern)
            return &record;
    return nullptr;
}

const PuzzleRecordData* PuzzleData::FindRecord(const QString& pattern) const
{
    // Casting const away is harmless here, since the other overload only searches and the result
    // is const again.
    return const_cast<PuzzleData*>(this)->FindRecord(pattern);
}

bool PuzzleData::IsNewRecord(const QString& pattern, float bestTime) const
{
    if (bestTime <= 0.0f)
        return false;
    const PuzzleRecordData* record = FindRecord(pattern);
    // An equal time counts as new: against a best of 90, both 90 and 85 pass and 91 does not.
    return !record || !record->HasTime() || bestTime <= record->bestTime;
}

void PuzzleData::SetRecord(const QString& pattern, float bestTime)
{
    if (PuzzleRecordData* record = FindRecord(pattern))
        record->bestTime = bestTime;
    else
        records.push_back(PuzzleRecordData::Make(pattern, bestTime));
}

float PuzzleData::FindBestTime(const QString& pattern) const
{
    const PuzzleRecordData* record = FindRecord(pattern);
    return record && record->HasTime() ? record->bestTime : -1.0f;
}
