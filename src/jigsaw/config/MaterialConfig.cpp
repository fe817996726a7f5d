#include "jigsaw/config/MaterialConfig.h"

#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"

#include <QHash>

#include <memory>
#include <optional>

namespace {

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

// The mask picture from its file's bytes. An indexed mask stays indexed, a
// quarter of the memory: its texture's upload expands the exact tints. Others
// are premultiplied in place.
QImage DecodeMask(const QByteArray& bytes)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull() || image.format() == QImage::Format_Indexed8)
        return image;
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The piece and shadow materials of a pattern read one mask: share its picture
// (and so its texture) while any material holds it.
std::shared_ptr<const TextureImage> ReadMask(const QString& uri)
{
    static QHash<QString, std::weak_ptr<const TextureImage>> read;
    if (auto shared = read.value(uri).lock())
        return shared;
    const QString path = AssetLocation::GetBuiltInUri(uri);
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : Files::Read(path);
    QImage image = bytes ? DecodeMask(*bytes) : QImage();
    if (image.isNull())
        return nullptr;
    auto shared
        = std::make_shared<const TextureImage>(std::move(image), [bytes = *bytes] { return DecodeMask(bytes); });
    read.insert(uri, shared);
    return shared;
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
        material->mask = ReadMask(mask);
        if (!material->mask)
            Log::Error(u"Material {0} cannot read its mask {1}", Name(), mask);
    }
    material_ = std::move(material);
    return material_;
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
