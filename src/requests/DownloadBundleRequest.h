#pragma once

#include "requests/DownloadFileRequest.h"

#include <memory>

// Downloads an asset bundle into the downloaded content, keeping it only if it
// opens as a bundle: a server that answers with an error page under a success
// status leaves no file that would count as downloaded.
class DownloadBundleRequest : public DownloadFileRequest {
public:
    using DownloadFileRequest::DownloadFileRequest;

    // The shared request for `uri` (cache key "down_load_bundle_" + uri), started if new.
    static std::shared_ptr<DownloadBundleRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("down_load_bundle_") + uri; }

protected:
    Routine Check(QByteArray body, std::shared_ptr<QString> refusal) override;
};
