#pragma once

#include "platform/assets/AssetType.h"

#include <QString>

#include <tuple>
#include <vector>

class GroupStrategy;

// How one view opens: the template it is built from and the group it shows in.
struct ViewConfig {
    QString fullName;     // the view name: its class's qualified name ("Games.HomeView")
    QString resourcePath; // its template's resource path ("Views/HomeView")
    QString subName;      // carried along; nothing reads it
    QString groupName;    // the group it opens in
    bool resourceCache = false; // keep a closed view for the next opening instead of destroying it

    static auto Fields()
    {
        return std::tuple{Field("fullName", &ViewConfig::fullName), Field("resourcePath", &ViewConfig::resourcePath),
                          Field("subName", &ViewConfig::subName), Field("groupName", &ViewConfig::groupName),
                          Field("resourceCache", &ViewConfig::resourceCache)};
    }

    void Setup(const QString& name, const QString& path)
    {
        fullName = name;
        resourcePath = path;
    }
    const QString& FullName() const { return fullName; }
    const QString& ResourcePath() const { return resourcePath; }
    const QString& SubName() const { return subName; }
    const QString& GroupName() const { return groupName; }
    bool ResourceCache() const { return resourceCache; }
    bool IsFullName(const QString& name) const { return fullName == name; }
};

// One layer of views: drawn above every group of lower sorting order.
struct ViewGroupConfig {
    QString name;
    int sortingOrder = 0;
    GroupStrategy* strategy = nullptr;

    static auto Fields()
    {
        return std::tuple{Field("name", &ViewGroupConfig::name), Field("sortingOrder", &ViewGroupConfig::sortingOrder),
                          Field("strategy", &ViewGroupConfig::strategy)};
    }
};

// Every view and every group of the game.
class ViewsConfig : public AssetOf<ViewsConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "ViewsConfig"};
    static auto Fields()
    {
        return std::tuple{Field("viewConfigs", &ViewsConfig::viewConfigs),
                          Field("groupConfig", &ViewsConfig::groupConfig)};
    }

    std::vector<ViewConfig> viewConfigs;
    std::vector<ViewGroupConfig> groupConfig;

    // The first view configuration of that name; nothing if none.
    const ViewConfig* FindViewConfig(const QString& fullName) const;
};
