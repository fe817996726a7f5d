#include "requests/DownloadBundleRequest.h"

#include "platform/bundle/AssetBundle.h"

std::shared_ptr<DownloadBundleRequest> DownloadBundleRequest::Make(const QString& uri)
{
    return Share<DownloadBundleRequest>(Key(uri), [&uri] { return std::make_shared<DownloadBundleRequest>(uri); });
}

Routine DownloadBundleRequest::Check(QByteArray body, std::shared_ptr<QString> refusal)
{
    // Opening a bundle only indexes it, so it is done here on the main thread;
    // the trial bundle is dropped at once.
    if (!AssetBundle::LoadFromMemory(body))
        *refusal = QStringLiteral("Not an asset bundle: %1").arg(uri_);
    co_return;
}
