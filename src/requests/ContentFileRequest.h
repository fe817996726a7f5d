#pragma once

#include "requests/BaseRequest.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A request for the bytes of one content file, named by its content URI.
class ContentFileRequest : public BaseRequest {
public:
    const QString& Uri() const { return uri_; }
    // The file's bytes; nothing while there is no result.
    std::optional<QByteArray> Bytes() const { return ResultValue<QByteArray>(); }

protected:
    explicit ContentFileRequest(QString uri)
        : uri_(std::move(uri))
    {}

    QString uri_;
};
