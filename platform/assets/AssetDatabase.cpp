/*
 * Loads a folder in two passes, because an asset may refer to one whose file comes later. The
 * first pass parses each file, creates an empty object of its type and enters it under its name;
 * the second fills in the fields, resolving references through Find. A bad file is logged and
 * makes the result false, but the remaining files still load.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/assets/AssetTypes.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Carries a file's parsed JSON from the first pass to the second. The asset pointer does not own;
// assets_ does.
struct PendingAsset {
    QString file;
    Asset* asset;
    JsonValue json;
};

} // namespace

bool AssetDatabase::LoadFolder(const QString& folder)
{
    const QDir dir(folder);
    // Sorting by name makes the load order repeatable, and with it which of two files claiming the
    // same name wins.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    bool allLoaded = true;
    std::vector<PendingAsset> pending;
    for (const QString& fileName : files) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly)) {
            Log::Error(u"Asset file {0} cannot be read: {1}", fileName, file.errorString());
            allLoaded = false;
            continue;
        }
        const QByteArray bytes = file.readAll();
        JsonValue json;
        QString error;
        if (!AssetJson::Parse(std::string_view(bytes.constData(), size_t(bytes.size())), json, &error)
            || !json.is_object()) {
            Log::Error(u"Asset file {0} is not a JSON object", fileName);
            allLoaded = false;
            continue;
        }
        const auto typeKey = json.find("$type");
        const QString typeName = typeKey != json.end() && typeKey->is_string()
            ? QString::fromStdString(typeKey->get_ref<const std::string&>())
            : QString();
        const AssetType* type = AssetTypes::Find(typeName);
        if (!type) {
            Log::Error(u"Asset file {0} names no known type {1}", fileName, typeName);
            allLoaded = false;
            continue;
        }
        std::unique_ptr<Asset> asset = type->create();
        const auto nameKey = json.find("name");
        // Only the last suffix is dropped for the fallback name, so "shop.items.json" gives
        // "shop.items".
        asset->SetName(nameKey != json.end() && nameKey->is_string()
                ? QString::fromStdString(nameKey->get_ref<const std::string&>())
                : QFileInfo(fileName).completeBaseName());
        // The first holder of a name keeps it, including one from an earlier LoadFolder call; the
        // newcomer is freed on continue.
        if (byName_.contains(asset->Name())) {
            Log::Error(u"Asset file {0} repeats the asset name {1}", fileName, asset->Name());
            allLoaded = false;
            continue;
        }
        // This raw pointer stays valid as assets_ grows, since moving a unique_ptr does not move
        // the object it owns.
        byName_.insert(asset->Name(), asset.get());
        pending.push_back({fileName, asset.get(), std::move(json)});
        assets_.push_back(std::move(asset));
    }

    for (PendingAsset& item : pending) {
        JsonReadContext context;
        context.resolve = [this](const QString& name) { return Find(name); };
        context.skipBadEntries = true;
        // A failed read does not remove the asset: it was entered in the first pass and can still
        // be found, so the false result is what tells the caller.
        if (!AssetJson::ReadObject(item.json, *item.asset, context)) {
            Log::Error(u"Asset file {0} cannot be read: {1}", item.file, context.error);
            allLoaded = false;
        }
        for (const QString& note : context.skipped)
            Log::Error(u"Asset file {0} skips {1}", item.file, note);
        if (context.skippedEntries > 0)
            allLoaded = false;
    }
    return allLoaded;
}

Asset* AssetDatabase::Find(const QString& name) const
{
    return byName_.value(name, nullptr);
}
