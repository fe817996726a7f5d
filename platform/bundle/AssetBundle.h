#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// A bundle of assets: a Qt binary resource file (made by tools/pack_bundle.py)
// registered from memory under a mount root of its own, so that two bundles
// holding files of the same name never hide each other. Its assets are read
// through their resource paths (QFile, QUrl("qrc:..."), QML) for as long as
// the bundle lives; the bytes are kept until then.
class AssetBundle {
public:
    // Nothing when `bytes` are not a binary resource file or cannot be registered.
    static std::shared_ptr<AssetBundle> LoadFromMemory(const QByteArray& bytes);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The assets' names (paths inside the bundle, "track.wav" or "folder/a.png"),
    // sorted; the first is the one a single-asset bundle is loaded for.
    QStringList AllAssetNames() const;
    // The resource path (":/...") an asset is read from; empty when the bundle has no such asset.
    QString AssetPath(const QString& name) const;
    // The resource folder ("/bundles/3") the bundle is mounted at.
    const QString& MountRoot() const { return root_; }

private:
    AssetBundle(QByteArray bytes, QString root, QStringList names);

    QByteArray bytes_;
    QString root_;
    QStringList names_;
};
