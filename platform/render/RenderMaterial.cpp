/*
 * Connects an image's material to Qt's scene graph. The renderer groups materials by type() and
 * compare(), builds one RenderShader per type through createShader, and then calls it to fill the
 * uniform block and bind the textures. What differs per image travels in the vertices; what is
 * shared (textures and the effect's value) lives in the material, and a difference there splits a
 * batch.
 */
#include "platform/render/RenderMaterial.h"

#include <QSGMaterialShader>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const char* FragmentFile(RenderMaterial::Kind kind)
{
    switch (kind) {
    case RenderMaterial::Kind::Sprite: return ":/shaders/sprite.frag.qsb";
    case RenderMaterial::Kind::PieceMask: return ":/shaders/piece.frag.qsb";
    case RenderMaterial::Kind::PieceShadow: return ":/shaders/pieceshadow.frag.qsb";
    case RenderMaterial::Kind::PictureMask: return ":/shaders/picturemask.frag.qsb";
    case RenderMaterial::Kind::Shine: return ":/shaders/shine.frag.qsb";
    case RenderMaterial::Kind::Dissolve: return ":/shaders/dissolve.frag.qsb";
    case RenderMaterial::Kind::Count: break;
    }
    return ":/shaders/sprite.frag.qsb";
}

// Uniform block at binding 0 (std140): mat4 qt_Matrix, float qt_Opacity, float value, vec2 maskSize.
constexpr int kMatrixOffset = 0;
// The matrix takes 16 floats, 64 bytes, so the opacity starts at 64 and the value at 68. A vec2
// must start on a multiple of 8, which 72 is, so no padding is needed. The offsets must match the
// block declared in the shaders.
constexpr int kOpacityOffset = 64;
constexpr int kValueOffset = 68;
constexpr int kMaskSizeOffset = 72;

// The mask's size in texels; 1 x 1 without one, so no shader divides by zero.
std::array<float, 2> MaskSize(const RenderMaterial& material)
{
    if (!material.mask)
        return {1.0f, 1.0f};
    const QSize size = material.mask->textureSize();
    return {float(std::max(size.width(), 1)), float(std::max(size.height(), 1))};
}

class RenderShader : public QSGMaterialShader {
public:
    explicit RenderShader(RenderMaterial::Kind kind)
    {
        setShaderFileName(VertexStage, QStringLiteral(":/shaders/sprite.vert.qsb"));
        setShaderFileName(FragmentStage, QString::fromLatin1(FragmentFile(kind)));
    }

    // Writes only what has changed since the previous draw with this shader; returning true tells
    // the renderer that the buffer has to be uploaded again.
    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override
    {
        QByteArray* buffer = state.uniformData();
        bool changed = false;
        if (state.isMatrixDirty()) {
            const QMatrix4x4 matrix = state.combinedMatrix();
            std::memcpy(buffer->data() + kMatrixOffset, matrix.constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + kOpacityOffset, &opacity, 4);
            changed = true;
        }
        const auto* material = static_cast<RenderMaterial*>(newMaterial);
        const auto* old = static_cast<RenderMaterial*>(oldMaterial);
        // There is no old material at the shader's first use, and then these fields must be
        // written. The mask pointer is compared because the mask size is derived from it.
        if (!old || old->value != material->value || old->mask != material->mask || changed) {
            std::memcpy(buffer->data() + kValueOffset, &material->value, 4);
            const std::array<float, 2> maskSize = MaskSize(*material);
            std::memcpy(buffer->data() + kMaskSizeOffset, maskSize.data(), 8);
            changed = true;
        }
        return changed;
    }

    void updateSampledImage(
        RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial, QSGMaterial*) override
    {
        auto* material = static_cast<RenderMaterial*>(newMaterial);
        QSGTexture* bound = binding == 1 ? material->picture : material->mask;
        // A material without this texture leaves the renderer's slot as it was.
        if (!bound)
            return;
        // The mask is read texel by texel: blending two tints would match neither piece.
        const bool exact = binding == 2;
        bound->setFiltering(exact ? QSGTexture::Nearest : QSGTexture::Linear);
        bound->setMipmapFiltering(exact ? QSGTexture::None : QSGTexture::Linear);
        bound->setHorizontalWrapMode(QSGTexture::ClampToEdge);
        bound->setVerticalWrapMode(QSGTexture::ClampToEdge);
        // Queues any pending upload of the texture, which has to happen before the draw that
        // samples it.
        bound->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = bound;
    }
};

} // namespace

// The geometry keeps a reference to the set, not a copy, so both statics must live as long as any
// node. Their order and sizes mirror Vertex: 2+2+2+4+4+4+4 = 22 floats, 88 bytes. A field added to
// Vertex needs its attribute here and its input in the vertex shader.
const QSGGeometry::AttributeSet& RenderMaterial::Attributes()
{
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 2, QSGGeometry::FloatType, QSGGeometry::TexCoord1Attribute),
        QSGGeometry::Attribute::createWithAttributeType(3, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
        QSGGeometry::Attribute::createWithAttributeType(4, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(5, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
        QSGGeometry::Attribute::createWithAttributeType(6, 4, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
    };
    static const QSGGeometry::AttributeSet set = {7, int(sizeof(Vertex)), attributes};
    return set;
}

RenderMaterial::RenderMaterial(Kind kind)
    : kind_(kind)
{
    // Without this flag the renderer takes the quad as opaque and draws its transparent texels
    // without blending.
    setFlag(Blending);
}

// The address is the identity: materials of one kind return the same slot, different kinds
// different ones. The kind must be one listed before Count, as Count is the size of the array.
QSGMaterialType* RenderMaterial::type() const
{
    static std::array<QSGMaterialType, size_t(Kind::Count)> types;
    return &types[size_t(kind_)];
}

QSGMaterialShader* RenderMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new RenderShader(kind_);
}

// Zero means the two can share a batch. The pointer order has no meaning of its own, it only has
// to be consistent. Two effects over one picture with values 0.3 and 0.5 compare unequal and are
// drawn separately.
int RenderMaterial::compare(const QSGMaterial* other) const
{
    // Only called for materials of one type, hence one kind.
    const auto* that = static_cast<const RenderMaterial*>(other);
    if (picture != that->picture)
        return picture < that->picture ? -1 : 1;
    if (mask != that->mask)
        return mask < that->mask ? -1 : 1;
    if (value != that->value)
        return value < that->value ? -1 : 1;
    return 0;
}
