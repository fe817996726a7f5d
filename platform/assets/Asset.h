#pragma once

#include <QString>

#include <memory>
#include <typeindex>

class AssetType;

// A configuration asset: an object authored as data, found by its name, cloned,
// and created empty of its type. Records, boot tasks, storages and every other
// configuration object of the game derive from it through `AssetOf`.
class Asset {
public:
    virtual ~Asset() = default;

    virtual const AssetType& Type() const = 0;
    // A full copy of every authored field, the name included.
    virtual std::unique_ptr<Asset> Clone() const = 0;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    QString name_;
};

template <class T>
const AssetType& AssetTypeOf();

// Gives a concrete asset class `T` its runtime type and its copy. `Base` is the
// abstract asset class it extends (Asset by default).
template <class T, class Base = Asset>
class AssetOf : public Base {
public:
    using Base::Base;

    const AssetType& Type() const override { return AssetTypeOf<T>(); }
    std::unique_ptr<Asset> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};
