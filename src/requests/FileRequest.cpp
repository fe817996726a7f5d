/*
 * Tries the device first through LoadFileRequest, and only when that yields no bytes asks the
 * content server through DownloadFileRequest. Both are shared requests, so other callers may be
 * waiting on the same ones.
 */
#include "requests/FileRequest.h"

#include "requests/AssetLocation.h"
#include "requests/DownloadFileRequest.h"
#include "requests/LoadFileRequest.h"

std::shared_ptr<FileRequest> FileRequest::Make(const QString& uri)
{
    return Share<FileRequest>(Key(uri), [&uri] { return std::make_shared<FileRequest>(uri); });
}

Routine FileRequest::Run()
{
    if (const std::optional<QString> refusal = AssetLocation::Refusal(uri_)) {
        FailAndForget(*refusal);
        co_return;
    }
    const std::shared_ptr<LoadFileRequest> load = LoadFileRequest::Make(uri_);
    Routine loaded = load->WaitFinish();
    co_await loaded;
    if (const std::optional<QByteArray> bytes = load->Bytes()) {
        Success(*bytes);
        co_return;
    }
    const std::shared_ptr<DownloadFileRequest> download = DownloadFileRequest::Make(uri_);
    Routine downloaded = download->WaitFinish();
    co_await downloaded;
    if (const std::optional<QByteArray> bytes = download->Bytes()) {
        Success(*bytes);
        co_return;
    }
    // Whatever reasons the two inner requests gave, callers see only this text.
    FailAndForget(QStringLiteral("File Not Found"));
}
