#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <mutex>

// A decoded picture that textures are made from, shared by every sprite cut
// from it. Its pixels are needed only to make a texture: one made with a way
// to read them again may let them go once a window's texture holds them, and
// reads them again when another texture is made (another window, a scene
// graph made anew). Its size stays either way. Any thread: the render thread
// makes textures while the main thread reads sizes.
class TextureImage {
public:
    // Gives the same pixels again; runs on whichever thread makes the texture,
    // so it reads only what it captured.
    using Reread = std::function<QImage()>;

    // Pixels kept for the image's whole life.
    explicit TextureImage(QImage pixels);
    // Pixels that may be let go and read again by `reread`.
    TextureImage(QImage pixels, Reread reread);

    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    bool isNull() const { return size_.isEmpty(); }

    // The pixels, read again if they were let go; a null image when that
    // reading fails or gives another size.
    QImage Pixels() const;
    // Lets the pixels go when they can be read again.
    void LetGo() const;
    // Whether the pixels are in memory now.
    bool HoldsPixels() const;

private:
    QSize size_;
    Reread reread_;
    mutable std::mutex mutex_;
    mutable QImage pixels_;
};
