#pragma once

#include "platform/sprite/TextureImage.h"

#include <memory>

class QQuickWindow;
class QSGTexture;

// One scene-graph texture per window for each shared decoded image, so every
// sprite cut from a picture draws from the same texture and pieces batch. Once
// a texture holds an image's pixels, the image may let them go.
// Render thread (during the sync phase) only. A texture lives until its image
// dies or the window's scene graph is invalidated.
class TextureCache {
public:
    // The window's texture of `image`, made on first use (with mipmaps when
    // `mipmaps`); nothing without an image.
    static QSGTexture* Get(QQuickWindow* window, const std::shared_ptr<const TextureImage>& image, bool mipmaps = true);
    // Live textures of `window` (for tests and diagnostics).
    static int Count(QQuickWindow* window);
};
