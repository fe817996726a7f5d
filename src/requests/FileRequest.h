#pragma once

#include "requests/ContentFileRequest.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A content file from wherever it is: the built-in content, the downloaded
// content, else the content server (which stores it for later runs). It leaves
// the cache when all of them fail, so the next request tries again.
class FileRequest : public ContentFileRequest {
public:
    explicit FileRequest(QString uri)
        : ContentFileRequest(std::move(uri))
    {}

    // The shared request for `uri` (cache key "file_" + uri), started if new.
    static std::shared_ptr<FileRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("file_") + uri; }

protected:
    Routine Run() override;
};
