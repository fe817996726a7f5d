#pragma once

#include "platform/assets/Asset.h"
#include "platform/json/Reflection.h"

#include <QString>

#include <memory>
#include <typeindex>

// The name an asset class is known by: its namespace ("Meridian") and class name
// ("GDPRData"). Every concrete asset class declares `static constexpr AssetTypeName kTypeName`.
struct AssetTypeName {
    const char* nameSpace;
    const char* className;
};

// Runtime description of a concrete asset class: its names, and how to create,
// write and read one.
class AssetType {
public:
    QString className;
    QString nameSpace;
    std::type_index id;
    std::unique_ptr<Asset> (*create)();
    void (*writeMembers)(JsonWriter&, const Asset&);
    bool (*readMembers)(const JsonValue&, Asset&, JsonReadContext&);

    // Namespace and class name joined by "." ("Meridian.GDPRData").
    QString QualifiedName() const { return nameSpace.isEmpty() ? className : nameSpace + u'.' + className; }
};

template <class T>
const AssetType& AssetTypeOf()
{
    static const AssetType type{
        QString::fromUtf8(T::kTypeName.className),
        QString::fromUtf8(T::kTypeName.nameSpace),
        std::type_index(typeid(T)),
        [] { return std::unique_ptr<Asset>(std::make_unique<T>()); },
        [](JsonWriter& writer, const Asset& asset) { WriteFields(writer, static_cast<const T&>(asset)); },
        [](const JsonValue& json, Asset& asset, JsonReadContext& context) {
            return ReadFields(json, static_cast<T&>(asset), context);
        },
    };
    return type;
}
