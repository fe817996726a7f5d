#include "database/records/Database.h"

#include <algorithm>

std::vector<std::shared_ptr<DatabaseSource>>& Database::SourceList()
{
    static std::vector<std::shared_ptr<DatabaseSource>> sources;
    return sources;
}

void Database::AddSource(std::shared_ptr<DatabaseSource> source)
{
    auto& sources = SourceList();
    sources.push_back(std::move(source));
    std::stable_sort(sources.begin(), sources.end(),
        [](const auto& x, const auto& y) { return DatabaseSource::ComparisonByPriority(*x, *y) < 0; });
}

void Database::RemoveSource(const QString& sourceName)
{
    std::erase_if(SourceList(), [&](const auto& source) { return source->IsName(sourceName); });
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
            source->Save(type);
            return;
        }
    }
}
