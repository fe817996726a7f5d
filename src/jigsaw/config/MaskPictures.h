#pragma once

#include "platform/sprite/TextureImage.h"

#include <QString>

#include <memory>

// The mask pictures of the materials by content URI (built-in content), shared
// while any material holds one: the piece and shadow materials of a pattern
// read one mask, and so share its texture. Main thread, except Load.
class MaskPictures {
public:
    // The shared mask at `uri`, read now unless one is held; nothing when unreadable.
    static std::shared_ptr<const TextureImage> Read(const QString& uri);
    // Whether a mask is held for `uri`.
    static bool Holds(const QString& uri);
    // Makes `mask`, read elsewhere (on a worker), the one shared for `uri` unless one is held.
    static void Share(const QString& uri, std::shared_ptr<const TextureImage> mask);

    // The file a mask at `uri` is read from; empty when refused.
    static QString PathOf(const QString& uri);
    // The picture at `path` as a texture (an indexed mask stays indexed, a quarter
    // of the memory, and its upload expands the exact tints; others become
    // premultiplied ARGB), decoded again from the file's bytes after a texture
    // has let its pixels go; nothing when unreadable. Any thread.
    static std::shared_ptr<const TextureImage> Load(const QString& path);
};
