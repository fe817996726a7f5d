#pragma once

#include "platform/assets/AssetDatabase.h"

// The configuration assets of the running game, for components that name an
// asset in their template (a view bridge names its views configuration).
class Assets {
public:
    static void SetDatabase(const AssetDatabase* database) { database_ = database; }

    // Nothing when no database is set or no asset of that name and type exists.
    template <class T>
    static T* Find(const QString& name)
    {
        return database_ ? database_->Find<T>(name) : nullptr;
    }

private:
    static inline const AssetDatabase* database_ = nullptr;
};
