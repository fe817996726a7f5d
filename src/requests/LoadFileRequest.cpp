#include "requests/LoadFileRequest.h"

#include "framework/runner/Runner.h"
#include "platform/net/HttpGet.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"

std::shared_ptr<LoadFileRequest> LoadFileRequest::Make(const QString& uri)
{
    return Share<LoadFileRequest>(Key(uri), [&uri] { return std::make_shared<LoadFileRequest>(uri); });
}

Routine LoadFileRequest::Run()
{
    if (const std::optional<QString> refusal = AssetLocation::Refusal(uri_)) {
        Fail(*refusal);
        co_return;
    }
    Routine builtIn = LoadFromPath(AssetLocation::GetBuiltInUri(uri_));
    co_await builtIn;
    if (IsSuccess())
        co_return;
    const QString downloadedPath = AssetLocation::GetDownloadedUri(uri_);
    Routine downloaded = LoadFromPath(downloadedPath);
    co_await downloaded;
    if (!IsSuccess())
        Fail(QStringLiteral("File not found in ") + downloadedPath);
}

Routine LoadFileRequest::LoadFromPath(QString path)
{
    // The built-in folder of a packaged Android build is inside the package
    // ("jar:file://...!/assets"): Qt opens such paths as URLs, so they go
    // through the HTTP client, which never blocks the frame loop. Its errors
    // only mean "not here".
    if (path.contains(QStringLiteral("jar:file://"))) {
        auto response = std::make_shared<std::optional<HttpResponse>>();
        HttpGet::Send(QUrl(path), AssetsConfig::TimeoutSeconds(),
            [response](const HttpResponse& received) { *response = received; });
        const WaitUntil received([response] { return response->has_value(); });
        co_await received;
        if ((*response)->IsSuccess())
            Success((*response)->body);
        co_return;
    }
    if (!Files::Exists(path))
        co_return;
    // The worker writes only this buffer; it is read back here, on the main
    // thread, after the worker has finished.
    auto buffer = std::make_shared<std::optional<QByteArray>>();
    Routine read = Runner::RoutineAsync([path, buffer] { *buffer = Files::Read(path); });
    co_await read;
    if (buffer->has_value())
        Success(**buffer);
}
