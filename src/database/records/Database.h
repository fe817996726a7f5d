#pragma once

#include "database/records/DatabaseSource.h"

#include <QString>

#include <memory>
#include <vector>

// The record database: finds the record of a type that is in force in an
// ordered list of sources (highest priority first) and saves records through
// the storage of the source that serves them.
class Database {
public:
    static void AddSource(std::shared_ptr<DatabaseSource> source);
    // Removes every source of that name; nothing if there is none. Their
    // records stay alive for the run: callers may still hold what they found.
    static void RemoveSource(const QString& sourceName);

    // The record of exactly type T from the first source holding it; nothing if none.
    template <class T>
    static T* Find()
    {
        return static_cast<T*>(Find(AssetTypeOf<T>()));
    }
    static AssetRecordData* Find(const AssetType& type);

    template <class T>
    static void Save()
    {
        Save(AssetTypeOf<T>());
    }
    static void Save(const AssetRecordData& record) { Save(record.Type()); }
    // Tells the first source holding the type to save it; silently nothing if none holds it.
    static void Save(const AssetType& type);

    static const std::vector<std::shared_ptr<DatabaseSource>>& Sources() { return SourceList(); }
    // Drops every source, removed ones included (between tests).
    static void Clear();

private:
    static std::vector<std::shared_ptr<DatabaseSource>>& SourceList();
    // Removed sources, kept so that no record handed out is ever freed during a run.
    static std::vector<std::shared_ptr<DatabaseSource>>& RemovedList();
};
