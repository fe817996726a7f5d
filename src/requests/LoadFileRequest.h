#pragma once

#include "requests/ContentFileRequest.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Reads a content file from the device: the built-in content first, then the
// downloaded content. A failed one stays cached, so later requests for the URI
// answer with the same failure without looking again.
class LoadFileRequest : public ContentFileRequest {
public:
    explicit LoadFileRequest(QString uri)
        : ContentFileRequest(std::move(uri))
    {}

    // The shared request for `uri` (cache key "load_file_" + uri), started if new.
    static std::shared_ptr<LoadFileRequest> Make(const QString& uri);
    static QString Key(const QString& uri) { return QStringLiteral("load_file_") + uri; }

protected:
    Routine Run() override;

private:
    // Sets the result when `path` can be read; leaves the request pending otherwise.
    Routine LoadFromPath(QString path);
};
