/*
 * Load starts a routine that records the URI, requests the texture, waits for it and hands the
 * sprite to the image. Setting uri directly starts no load.
 */
#include "catalogue/widgets/ImageLoader.h"

#include "platform/render/SpriteImage.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"

ImageLoader::ImageLoader(QQuickItem* parent)
    : Component(parent)
{}

void ImageLoader::setImage(SpriteImage* image)
{
    if (image_ == image)
        return;
    image_ = image;
    emit imageChanged();
}

void ImageLoader::setUri(const QString& uri)
{
    if (uri_ == uri)
        return;
    uri_ = uri;
    emit uriChanged();
}

void ImageLoader::Load(const QString& uri)
{
    // Stopping the older routine first keeps a late picture from replacing a newer one.
    if (loading_.IsRunning())
        StopRoutine(loading_);
    loading_ = StartRoutine(LoadRoutine(uri));
}

// The URI is taken by value because the coroutine outlives the call that started it.
Routine ImageLoader::LoadRoutine(QString uri)
{
    setUri(uri);
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(uri, TextureSize::Mid, TextureFormat::ARGB32);
    Routine wait = request->WaitFinish();
    co_await wait;
    // The image may have been destroyed or replaced during the wait, so it is checked only now.
    if (request->IsSuccess() && image_)
        image_->SetSprite(request->CreateSprite());
}
