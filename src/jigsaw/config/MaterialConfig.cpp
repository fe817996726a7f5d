/*
 * Turns a material's configuration into one shared render material, made on the first request and
 * kept in material_ from then on. The shader's name decides whether a mask picture is read with
 * it. Find starts from an asset name and ends in the same kept material as a direct call of
 * Material.
 */
#include "jigsaw/config/MaterialConfig.h"

#include "jigsaw/config/MaskPictures.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

#include <memory>
#include <optional>

namespace {

// The match is exact and case-sensitive; an unknown name gives nothing, which callers can tell
// apart from Sprite.
std::optional<Material::Shader> ShaderNamed(const QString& name)
{
    if (name == u"Sprite")
        return Material::Shader::Sprite;
    if (name == u"PieceMask")
        return Material::Shader::PieceMask;
    if (name == u"PieceShadow")
        return Material::Shader::PieceShadow;
    if (name == u"PictureMask")
        return Material::Shader::PictureMask;
    return std::nullopt;
}

} // namespace

MaterialPtr MaterialConfig::Material() const
{
    if (material_)
        return material_;
    auto material = std::make_shared<::Material>();
    if (const auto kind = ShaderNamed(shader))
        material->shader = *kind;
    else
        Log::Error(u"Material {0} has an unknown shader {1}", Name(), shader);
    if (material->shader != ::Material::Shader::Sprite) {
        // Loaded at once: the mask is needed by the first piece drawn.
        material->mask = MaskPictures::Read(mask);
        if (!material->mask)
            Log::Error(u"Material {0} cannot read its mask {1}", Name(), mask);
    }
    // Kept even when the mask could not be read, so the failure is logged once and later calls do
    // not read again.
    material_ = std::move(material);
    return material_;
}

bool MaterialConfig::MaskUnread() const
{
    const auto kind = ShaderNamed(shader);
    return !material_ && kind && *kind != ::Material::Shader::Sprite;
}

MaterialPtr MaterialConfig::Find(const QString& name)
{
    const auto* config = Assets::Find<MaterialConfig>(name);
    if (!config) {
        Log::Error(u"No material named {0}", name);
        return nullptr;
    }
    return config->Material();
}
