#pragma once

#include "platform/assets/AssetType.h"

#include <QString>

// The asset classes the game can create from data, by class name. Each
// subsystem registers its classes once at start.
class AssetTypes {
public:
    template <class T>
    static void Register()
    {
        Add(AssetTypeOf<T>());
    }

    // Nothing when no class of that name was registered.
    static const AssetType* Find(const QString& className);

private:
    static void Add(const AssetType& type);
};
