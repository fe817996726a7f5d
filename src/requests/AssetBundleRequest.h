#pragma once

#include "requests/BaseRequest.h"

#include <QString>

#include <memory>

class AssetBundle;

// An asset bundle loaded from a content file (music tracks). A loaded bundle
// stays cached and loaded for the run, so one file is never loaded twice; a
// failed request leaves the cache, so the next request tries again.
class AssetBundleRequest : public BaseRequest {
public:
    explicit AssetBundleRequest(QString uri)
        : uri_(std::move(uri))
    {}

    // The shared request for `uri` (cache key "asset_bundle_" + uri), started if new.
    static std::shared_ptr<AssetBundleRequest> Request(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("asset_bundle_") + uri; }

    const QString& Uri() const { return uri_; }
    // The loaded bundle; nothing while there is no result.
    std::shared_ptr<AssetBundle> Bundle() const;

protected:
    Routine Run() override;

private:
    QString uri_;
};
