/*
 * Maps a class name, without its namespace, to its asset type; adding the same name again replaces
 * the earlier entry.
 */
#include "platform/assets/AssetTypes.h"

#include <QHash>

namespace {

QHash<QString, const AssetType*>& Table()
{
    static QHash<QString, const AssetType*> table;
    return table;
}

} // namespace

void AssetTypes::Add(const AssetType& type)
{
    Table().insert(type.className, &type);
}

const AssetType* AssetTypes::Find(const QString& className)
{
    return Table().value(className, nullptr);
}
