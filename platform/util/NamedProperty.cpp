#include "platform/util/NamedProperty.h"

#include <QHash>
#include <QMetaProperty>
#include <QObject>

#include <cstring>
#include <utility>

QVariant ReadNamedProperty(const QObject* object, const char* name)
{
    static QHash<std::pair<const QMetaObject*, const char*>, int> indices;
    const QMetaObject* meta = object->metaObject();
    const auto key = std::pair{meta, name};
    auto found = indices.constFind(key);
    // A meta-object freed and another made at its address keeps no stale place:
    // the cached place must still hold a property of that name.
    if (found == indices.constEnd() || found.value() >= meta->propertyCount()
        || (found.value() >= 0 && std::strcmp(meta->property(found.value()).name(), name) != 0))
        found = indices.insert(key, meta->indexOfProperty(name));
    if (found.value() >= 0)
        return meta->property(found.value()).read(object);
    return object->dynamicPropertyNames().isEmpty() ? QVariant() : object->property(name);
}
