#pragma once

#include "requests/ContentFileRequest.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Downloads a content file from the content server and stores it in the
// downloaded content, so later runs read it from the device. It leaves the
// cache on every failure, so the next request for the URI tries again.
class DownloadFileRequest : public ContentFileRequest {
public:
    explicit DownloadFileRequest(QString uri)
        : ContentFileRequest(std::move(uri))
    {}

    // The shared request for `uri` (cache key "down_load_" + uri), started if new.
    static std::shared_ptr<DownloadFileRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("down_load_") + uri; }

protected:
    Routine Run() override;
    // Looks at a whole body before it is stored; a refusal (set in
    // `refusal`) fails the request and stores nothing. Any body will do here.
    virtual Routine Check(QByteArray body, std::shared_ptr<QString> refusal);
};
