/*
 * The size is recorded apart from the pixels, so a picture still knows its dimensions after
 * LetGo() empties them and until Pixels() refills them under the same mutex.
 */
#include "platform/sprite/TextureImage.h"

TextureImage::TextureImage(QImage pixels)
    : size_(pixels.size())
    , pixels_(std::move(pixels))
{}

TextureImage::TextureImage(QImage pixels, Reread reread)
    : size_(pixels.size())
    , reread_(std::move(reread))
    , pixels_(std::move(pixels))
{}

QImage TextureImage::Pixels() const
{
    const std::lock_guard lock(mutex_);
    if (pixels_.isNull() && reread_ && !size_.isEmpty()) {
        QImage again = reread_();
        // On a mismatch the pixels stay null, so the next call reads again.
        if (again.size() != size_)
            return QImage();
        pixels_ = std::move(again);
    }
    return pixels_;
}

void TextureImage::LetGo() const
{
    const std::lock_guard lock(mutex_);
    if (reread_)
        pixels_ = QImage();
}

bool TextureImage::HoldsPixels() const
{
    const std::lock_guard lock(mutex_);
    return !pixels_.isNull();
}
