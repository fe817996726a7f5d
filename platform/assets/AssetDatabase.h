#pragma once

#include "platform/assets/Asset.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// Every configuration asset of the game, loaded from one folder of JSON files
// (one asset per file). A file is the asset's JSON form with one extra key,
// "$type", naming its registered class; the asset's name is its "name" key or,
// without one, the file's base name. References between assets are asset names,
// resolved once every file has been created, so files may refer to each other in
// any order. The database owns the assets for the whole run.
class AssetDatabase {
public:
    // Loads every "*.json" file of `folder` (a directory or a resource path such
    // as ":/assets/config"). Files that cannot be used are logged and skipped,
    // and so is each list entry that cannot be used (the rest of its asset
    // loads); returns whether every file loaded whole.
    bool LoadFolder(const QString& folder);

    // Nothing when no asset has that name.
    Asset* Find(const QString& name) const;

    template <class T>
    T* Find(const QString& name) const
    {
        return dynamic_cast<T*>(Find(name));
    }

    // Every asset of class `T` or a class derived from it, in load order.
    template <class T>
    std::vector<T*> FindAll() const
    {
        std::vector<T*> out;
        for (const auto& asset : assets_)
            if (auto* typed = dynamic_cast<T*>(asset.get()))
                out.push_back(typed);
        return out;
    }

    int Count() const { return int(assets_.size()); }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
    QHash<QString, Asset*> byName_;
};
