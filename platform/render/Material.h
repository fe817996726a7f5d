#pragma once

#include "platform/sprite/TextureImage.h"

#include <memory>

// How an image draws its sprite. A material is shared by every image that uses
// it (all pieces of a pattern share one), so images with one material and one
// texture draw in a single batch.
//   Sprite       the sprite's texels times the image colour;
//   PieceMask    the sprite's texels where the mask's colour equals the image
//                colour in red and green (within half an 8-bit step), the rest
//                transparent, with the outline's pixels partly covered; the
//                colour's blue channel brightens the piece;
//   PieceShadow  a soft dark shape where PieceMask would keep texels, none on
//                the piece's joined neighbours;
//   PictureMask  the mask picture itself (the pattern's cut lines) over the image.
// The mask covers the whole picture the sprites are cut from, so a texel of the
// picture and of the mask share one texture coordinate.
struct Material {
    enum class Shader { Sprite, PieceMask, PieceShadow, PictureMask };

    Shader shader = Shader::Sprite;
    // Unused by Sprite; an empty mask draws nothing for the other shaders.
    std::shared_ptr<const TextureImage> mask;
};

using MaterialPtr = std::shared_ptr<const Material>;
