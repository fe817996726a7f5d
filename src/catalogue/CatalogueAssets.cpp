/*
 * Registers the catalogue's configuration and record classes, and attaches to CategoriesConfig a
 * check for remote values. The check walks every category's icon and puzzle pictures and hands
 * back the first refusal, worded with its place in the document.
 */
#include "catalogue/CatalogueAssets.h"

#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/config/CategoriesData.h"
#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/config/MyPicturesData.h"
#include "platform/assets/AssetTypes.h"
#include "requests/AssetLocation.h"
#include "services/remote/RemoteValueChecks.h"

namespace {

// A remote catalogue names its pictures by content URI: each must stay inside
// the content folders. An empty icon or picture is no path at all.
std::optional<QString> RemoteCatalogueRefusal(const CategoriesConfig& config)
{
    const auto refusal = [](const QString& uri) { return uri.isEmpty() ? std::nullopt : AssetLocation::Refusal(uri); };
    // Indexes in the message count from zero: a refused picture of the third puzzle in the second
    // category reads "Items[1].puzzles[2].image: " and the reason. The reason is filled in last,
    // so a percent sign in it is not taken for a placeholder.
    for (std::size_t c = 0; c < config.items.size(); ++c) {
        const CategoryConfig& category = config.items[c];
        if (const std::optional<QString> refused = refusal(category.icon))
            return QStringLiteral("Items[%1].icon: %2").arg(c).arg(*refused);
        for (std::size_t p = 0; p < category.puzzles.size(); ++p)
            if (const std::optional<QString> refused = refusal(category.puzzles[p].image))
                return QStringLiteral("Items[%1].puzzles[%2].image: %3").arg(c).arg(p).arg(*refused);
    }
    // No value means that nothing was refused, which is also the result for a catalogue without
    // categories.
    return std::nullopt;
}

} // namespace

void RegisterCatalogueAssets()
{
    AssetTypes::Register<CategoriesConfig>();
    AssetTypes::Register<CategoriesData>();
    AssetTypes::Register<MyPicturesConfig>();
    AssetTypes::Register<MyPicturesData>();
    // The check is tied to the class, so a new field that holds a content URI must be added to
    // RemoteCatalogueRefusal to be covered.
    RemoteValueChecks::Register<CategoriesConfig>(RemoteCatalogueRefusal);
}
