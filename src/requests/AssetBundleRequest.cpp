/*
 * Loads a bundle in one routine: the URI is checked, its bytes are awaited through a FileRequest,
 * and they are then registered as a bundle. Each early exit goes through FailAndForget, so a later
 * Request for the same URI starts afresh.
 */
#include "requests/AssetBundleRequest.h"

#include "platform/bundle/AssetBundle.h"
#include "requests/AssetLocation.h"
#include "requests/FileRequest.h"

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Request(const QString& uri)
{
    // Share calls the lambda before it returns, so capturing uri by reference is enough.
    return Share<AssetBundleRequest>(Key(uri), [&uri] { return std::make_shared<AssetBundleRequest>(uri); });
}

std::shared_ptr<AssetBundle> AssetBundleRequest::Bundle() const
{
    // The cast matches only the exact type that Run passes to Success.
    const auto* bundle = ResultAs<std::shared_ptr<AssetBundle>>();
    return bundle ? *bundle : nullptr;
}

Routine AssetBundleRequest::Run()
{
    if (const std::optional<QString> refusal = AssetLocation::Refusal(uri_)) {
        FailAndForget(*refusal);
        co_return;
    }
    const std::shared_ptr<FileRequest> file = FileRequest::Make(uri_);
    Routine loaded = file->WaitFinish();
    co_await loaded;
    const std::optional<QByteArray> bytes = file->Bytes();
    if (!bytes) {
        FailAndForget(QStringLiteral("File Not Found"));
        co_return;
    }
    // Registering a resource file from memory only indexes it (the bytes are
    // read lazily), so it is done here on the main thread.
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(*bytes);
    if (!bundle) {
        FailAndForget(QStringLiteral("Load AssetBundle Fail"));
        co_return;
    }
    Success(std::move(bundle));
}
