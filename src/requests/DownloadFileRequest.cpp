/*
 * Fetches one content file and stores it on the device. Run turns away a refused URI, a file
 * already stored and an unset server, then sends the request, lets Check judge the body, writes it
 * and succeeds with the same bytes. Each step that fails ends the routine through FailAndForget,
 * so nothing after it runs.
 */
#include "requests/DownloadFileRequest.h"

#include "platform/net/HttpGet.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"

#include <QUrl>

std::shared_ptr<DownloadFileRequest> DownloadFileRequest::Make(const QString& uri)
{
    return Share<DownloadFileRequest>(Key(uri), [&uri] { return std::make_shared<DownloadFileRequest>(uri); });
}

Routine DownloadFileRequest::Run()
{
    if (const std::optional<QString> refusal = AssetLocation::Refusal(uri_)) {
        FailAndForget(*refusal);
        co_return;
    }
    // A stored file counts as a failure here and yields no bytes; reading it is the work of
    // LoadFileRequest.
    if (AssetLocation::Downloaded(uri_)) {
        FailAndForget(QStringLiteral("Already download"));
        co_return;
    }
    if (AssetsConfig::RemoteUrl().isEmpty()) {
        FailAndForget(QStringLiteral("No content server configured (AssetsConfig remoteUrl) for %1").arg(uri_));
        co_return;
    }

    // The callback holds its own share of this slot, so a late reply still writes to live memory.
    auto response = std::make_shared<std::optional<HttpResponse>>();
    HttpGet::Send(QUrl(AssetLocation::GetRemoteUrl(uri_)), AssetsConfig::TimeoutSeconds(),
        [response](const HttpResponse& received) { *response = received; });
    const WaitUntil received([response] { return response->has_value(); });
    co_await received;

    const HttpResponse& answer = **response;
    if (!answer.IsComplete()) {
        FailAndForget(answer.error);
        co_return;
    }
    if (!answer.IsSuccess()) {
        // A 404 with no status message fails as "HTTP status 404".
        FailAndForget(answer.statusMessage.isEmpty() ? QStringLiteral("HTTP status %1").arg(answer.status)
                                                     : answer.statusMessage);
        co_return;
    }
    auto refusal = std::make_shared<QString>();
    Routine checked = Check(answer.body, refusal);
    co_await checked;
    // Empty text means the body was accepted, so an override of Check must set some text to
    // refuse.
    if (!refusal->isEmpty()) {
        FailAndForget(*refusal);
        co_return;
    }
    // Only a whole body gets here, and it lands under its final name by a
    // rename, so a file in the downloaded content is always complete.
    const QString path = AssetLocation::GetDownloadedUri(uri_);
    QString writeError;
    if (!Files::WriteAtomically(path, answer.body, &writeError)) {
        FailAndForget(QStringLiteral("Cannot save %1: %2").arg(path, writeError));
        co_return;
    }
    Success(answer.body);
}

Routine DownloadFileRequest::Check(QByteArray, std::shared_ptr<QString>)
{
    co_return;
}
