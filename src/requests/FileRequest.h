#pragma once

#include "requests/BaseRequest.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A content file from wherever it is: the built-in content, the downloaded
// content, else the content server (which stores it for later runs). It leaves
// the cache when all of them fail, so the next request tries again.
class FileRequest : public BaseRequest {
public:
    explicit FileRequest(QString uri)
        : uri_(std::move(uri))
    {}

    // The shared request for `uri` (cache key "file_" + uri), started if new.
    static std::shared_ptr<FileRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("file_") + uri; }

    const QString& Uri() const { return uri_; }
    // The file's bytes; nothing while there is no result.
    std::optional<QByteArray> Bytes() const { return ResultValue<QByteArray>(); }

protected:
    Routine Run() override;

private:
    void FailAndForget(const QString& message);

    QString uri_;
};
