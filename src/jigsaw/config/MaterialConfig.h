#pragma once

#include "platform/assets/AssetType.h"
#include "platform/render/Material.h"

#include <QString>

#include <tuple>

// A material as configuration: which shader draws the image and, for the mask
// shaders, the mask picture (a content URI in the built-in content folder).
// Every image that names the asset shares the one material it gives.
class MaterialConfig : public AssetOf<MaterialConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "MaterialConfig"};
    static auto Fields()
    {
        return std::tuple{Field("shader", &MaterialConfig::shader), Field("mask", &MaterialConfig::mask)};
    }

    QString shader = QStringLiteral("Sprite"); // "Sprite", "PieceMask", "PieceShadow" or "PictureMask"
    QString mask; // content URI of the mask picture; empty for "Sprite"

    // The shared material, its mask read once on first use (unless read ahead,
    // see MaskReadAhead); an unreadable mask is logged and gives a material with an empty mask.
    MaterialPtr Material() const;
    // Whether Material() is still to read a mask: the material is not made yet and its shader takes one.
    bool MaskUnread() const;

    // The material of the asset named `name` (a pattern's pieceMask, pieceShadowMask
    // or pictureMask); nothing, logged, when there is no such asset.
    static MaterialPtr Find(const QString& name);

private:
    mutable MaterialPtr material_;
};
