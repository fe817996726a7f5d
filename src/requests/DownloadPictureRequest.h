#pragma once

#include "requests/DownloadFileRequest.h"

#include <memory>

// Downloads a picture into the downloaded content, keeping it only if its
// bytes decode: a server that answers with an error page under a success
// status leaves no file that would count as downloaded. The bytes are decoded
// on the runner's worker pool.
class DownloadPictureRequest : public DownloadFileRequest {
public:
    using DownloadFileRequest::DownloadFileRequest;

    // The shared request for `uri` (cache key "down_load_picture_" + uri), started if new.
    static std::shared_ptr<DownloadPictureRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("down_load_picture_") + uri; }

protected:
    Routine Check(QByteArray body, std::shared_ptr<QString> refusal) override;
};
