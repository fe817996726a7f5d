#pragma once

#include <QImage>

#include <memory>

class QQuickWindow;
class QSGTexture;

// One scene-graph texture per window for each shared decoded image, so every
// sprite cut from a picture draws from the same texture and pieces batch.
// Render thread (during the sync phase) only. A texture lives until its image
// dies or the window's scene graph is invalidated.
class TextureCache {
public:
    // The window's texture of `image`, made on first use; nothing without an image.
    static QSGTexture* Get(QQuickWindow* window, const std::shared_ptr<const QImage>& image);
    // Live textures of `window` (for tests and diagnostics).
    static int Count(QQuickWindow* window);
};
