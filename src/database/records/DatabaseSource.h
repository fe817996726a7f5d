#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class IDataStorage;

// Records of one origin keyed by exact type, with a priority, a name and, for
// user records, the storage that saves them.
class DatabaseSource {
public:
    static constexpr int HIGH_PRIORITY = 3;
    static constexpr int MEDIUM_PRIORITY = 2;
    static constexpr int LOW_PRIORITY = 1;

    using Records = std::unordered_map<std::type_index, AssetRecordData*>;

    DatabaseSource(Records records, int priority);

    void Setup(Records records, int priority);
    void SetupStorage(IDataStorage* storage) { storage_ = storage; }
    void SetName(const QString& name) { name_ = name; }
    // Records the source owns (loaded or cloned user records); the others belong to the asset database.
    void Own(std::unique_ptr<AssetRecordData> record) { owned_.push_back(std::move(record)); }

    int Priority() const { return priority_; }
    const QString& Name() const { return name_; }
    bool IsName(const QString& name) const { return name_ == name; }
    IDataStorage* Storage() const { return storage_; }

    bool Contains(const AssetType& type) const { return records_.count(type.id) > 0; }
    AssetRecordData* Find(const AssetType& type) const;
    void Save(const AssetType& type);

    // Negative when `x` ranks first (higher priority).
    static int ComparisonByPriority(const DatabaseSource& x, const DatabaseSource& y)
    {
        return y.priority_ - x.priority_;
    }

private:
    Records records_;
    std::vector<std::unique_ptr<AssetRecordData>> owned_;
    int priority_;
    IDataStorage* storage_ = nullptr;
    QString name_;
};
