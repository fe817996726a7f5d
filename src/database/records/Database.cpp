/*
 * Keeps the sources sorted by priority, so Find and Save both stop at the first one holding the
 * type and agree on which record is in force. Removed sources move to a second list instead of
 * being destroyed, which keeps pointers to their records valid until Clear.
 */
#include "database/records/Database.h"

#include <algorithm>

std::vector<std::shared_ptr<DatabaseSource>>& Database::SourceList()
{
    static std::vector<std::shared_ptr<DatabaseSource>> sources;
    return sources;
}

std::vector<std::shared_ptr<DatabaseSource>>& Database::RemovedList()
{
    static std::vector<std::shared_ptr<DatabaseSource>> removed;
    return removed;
}

void Database::Clear()
{
    SourceList().clear();
    RemovedList().clear();
}

void Database::AddSource(std::shared_ptr<DatabaseSource> source)
{
    auto& sources = SourceList();
    sources.push_back(std::move(source));
    // The stable sort keeps insertion order among equals: of two sources with priority 1, the one
    // added first answers first.
    std::stable_sort(sources.begin(), sources.end(),
        [](const auto& x, const auto& y) { return DatabaseSource::ComparisonByPriority(*x, *y) < 0; });
}

void Database::RemoveSource(const QString& sourceName)
{
    auto& sources = SourceList();
    // Sources to keep move to the front in their existing order, so no new sort is needed.
    const auto removed = std::stable_partition(
        sources.begin(), sources.end(), [&](const auto& source) { return !source->IsName(sourceName); });
    // The removed sources must be moved out before the erase below, which would otherwise destroy
    // them.
    RemovedList().insert(RemovedList().end(), std::make_move_iterator(removed), std::make_move_iterator(sources.end()));
    sources.erase(removed, sources.end());
}

AssetRecordData* Database::Find(const AssetType& type)
{
    for (const auto& source : SourceList())
        if (source->Contains(type))
            return source->Find(type);
    return nullptr;
}

void Database::Save(const AssetType& type)
{
    for (const auto& source : SourceList()) {
        if (source->Contains(type)) {
            // Just this source is asked; if it has no storage, the search does not go on to a
            // lower one.
            source->Save(type);
            return;
        }
    }
}
