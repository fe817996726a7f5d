#pragma once

#include <QSize>

// The texture sizes pictures are requested at. The size separates cache
// entries (a thumbnail never shares a texture with the full picture); a
// decoded texture keeps the picture's own dimensions.
struct TextureSize {
    // Puzzle thumbnails, the picture of the new-game dialog.
    static constexpr QSize Small{128, 128};
    // Category pictures, image loader widgets, backgrounds.
    static constexpr QSize Mid{256, 256};
    // The puzzle picture that is cut into pieces.
    static constexpr QSize Full{512, 512};
};

// The pixel layout of a texture. Every caller asks for 32-bit ARGB (four 8-bit
// channels); it is held as QImage::Format_ARGB32_Premultiplied, the layout
// Qt Quick draws from without converting.
enum class TextureFormat { ARGB32 };

// The enumerator's name, as it appears in cache keys ("ARGB32").
inline const char* TextureFormatName(TextureFormat format)
{
    switch (format) {
    case TextureFormat::ARGB32: return "ARGB32";
    }
    return "ARGB32";
}
