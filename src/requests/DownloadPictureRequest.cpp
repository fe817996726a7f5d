#include "requests/DownloadPictureRequest.h"

#include "framework/runner/Runner.h"

#include <QImage>

std::shared_ptr<DownloadPictureRequest> DownloadPictureRequest::Make(const QString& uri)
{
    return Share<DownloadPictureRequest>(Key(uri), [&uri] { return std::make_shared<DownloadPictureRequest>(uri); });
}

Routine DownloadPictureRequest::Check(QByteArray body, std::shared_ptr<QString> refusal)
{
    // The worker writes only this flag; it is read here after the worker has finished.
    auto decodes = std::make_shared<bool>(false);
    Routine decode = Runner::RoutineAsync([body, decodes] { *decodes = QImage().loadFromData(body); });
    co_await decode;
    if (!*decodes)
        *refusal = QStringLiteral("Not a picture: %1").arg(uri_);
}
