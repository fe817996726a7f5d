/*
 * Hands out one scene-graph texture per window, image and mipmap choice, and deletes it after the
 * image dies or the window's scene graph is invalidated. Get first drops entries of dead images,
 * then looks for a match, and on a miss reads the pixels and makes a texture. The table of windows
 * is shared between render threads under one mutex, but textures are created and deleted outside
 * it.
 */
#include "platform/render/TextureCache.h"

#include "platform/log/Log.h"

#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The weak reference shows when an image has died without keeping it alive. The key is compared by
// address and not dereferenced. One image used with and without mipmaps has two entries.
struct Entry {
    const TextureImage* key = nullptr;
    bool mipmaps = true;
    std::weak_ptr<const TextureImage> image;
    QSGTexture* texture = nullptr;
};

struct WindowTextures {
    std::vector<Entry> entries;
};

// Windows and their scene graphs may live on different render threads.
std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<QQuickWindow*, WindowTextures>& Windows()
{
    static std::unordered_map<QQuickWindow*, WindowTextures> windows;
    return windows;
}

// Swaps the list out under the lock and deletes afterwards, so other windows' threads do not wait
// for the deletion. The window's record stays in the map, which keeps Watch from connecting its
// signals a second time.
void DeleteAll(QQuickWindow* window)
{
    std::vector<Entry> dropped;
    {
        const std::lock_guard lock(Lock());
        const auto found = Windows().find(window);
        if (found == Windows().end())
            return;
        dropped.swap(found->second.entries);
    }
    for (Entry& entry : dropped)
        delete entry.texture;
}

// The caller must hold Lock(). The returned reference survives later insertions, since an
// unordered_map does not move its elements, but ends when the window is erased.
WindowTextures& Watch(QQuickWindow* window)
{
    auto [found, added] = Windows().try_emplace(window);
    // Connected once per window. The direct connection makes DeleteAll run on the thread that
    // invalidates the scene graph, before that signal returns.
    if (added) {
        // The scene graph's textures go with it; a window that dies has lost them already.
        QObject::connect(
            window, &QQuickWindow::sceneGraphInvalidated, window, [window] { DeleteAll(window); },
            Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, [window] {
            const std::lock_guard lock(Lock());
            Windows().erase(window);
        });
    }
    return found->second;
}

} // namespace

QSGTexture* TextureCache::Get(QQuickWindow* window, const std::shared_ptr<const TextureImage>& image, bool mipmaps)
{
    if (!window || !image || image->isNull())
        return nullptr;
    std::vector<QSGTexture*> dead;
    QSGTexture* texture = nullptr;
    {
        const std::lock_guard lock(Lock());
        WindowTextures& textures = Watch(window);
        auto& entries = textures.entries;
        // A dead image's address may be reused by a new one: drop before looking up.
        const auto expired = std::remove_if(entries.begin(), entries.end(), [&dead](const Entry& entry) {
            if (!entry.image.expired())
                return false;
            dead.push_back(entry.texture);
            return true;
        });
        entries.erase(expired, entries.end());
        const auto found = std::find_if(entries.begin(), entries.end(),
            [&](const Entry& entry) { return entry.key == image.get() && entry.mipmaps == mipmaps; });
        if (found != entries.end())
            texture = found->texture;
    }
    for (QSGTexture* old : dead)
        delete old;
    if (texture)
        return texture;

    // The lock is released here, so reading and creating do not hold up other windows.
    const QImage pixels = image->Pixels();
    if (pixels.isNull()) {
        Log::Error(u"A picture of {0} x {1} cannot be read again for its texture", image->width(), image->height());
        return nullptr;
    }
    texture = window->createTextureFromImage(
        pixels, mipmaps ? QQuickWindow::TextureHasMipmaps : QQuickWindow::CreateTextureOptions());
    if (!texture)
        return nullptr;
    // The texture keeps its own reference until it has uploaded them.
    image->LetGo();
    const std::lock_guard lock(Lock());
    // The record is looked up again because the earlier reference was tied to the first lock.
    Watch(window).entries.push_back({image.get(), mipmaps, image, texture});
    return texture;
}

int TextureCache::Count(QQuickWindow* window)
{
    const std::lock_guard lock(Lock());
    const auto found = Windows().find(window);
    // Entries of dead images still count until the next Get for this window drops them.
    return found == Windows().end() ? 0 : int(found->second.entries.size());
}
