/*
 * Turns grid cells into positions on the board, tests a dropped piece against its own cell and
 * fixes groups in place. Setup stores the piece size and tolerance that the other methods read, so
 * it has to run first. CanAddPiece and AddPiece both take their target from ReckonLocalPosition,
 * so a piece settles at the very point it was tested against. AddPiece does not check the
 * tolerance itself.
 */
#include "jigsaw/zones/BoardZone.h"

#include "database/records/Database.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceSeams.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace {

// Seconds the outline takes to appear from transparent.
constexpr float kPatternFadeTime = 0.2f;

float GlobalDetectSize()
{
    // Without a record, a default-constructed config supplies the value.
    const auto* config = Database::Find<DetectNearConfig>();
    return config ? config->placePieceBufferSize : DetectNearConfig().placePieceBufferSize;
}

// The whole texture the sprite is cut from, as a sprite of its own.
std::shared_ptr<Sprite> WholeTexture(const std::shared_ptr<Sprite>& sprite)
{
    if (!sprite || !sprite->Texture())
        return nullptr;
    const TextureImage& texture = *sprite->Texture();
    return Sprite::Create(sprite->Texture(), QRectF(0, 0, texture.width(), texture.height()));
}

} // namespace

void BoardZone::Setup(const PatternConfig& patternConfig, std::shared_ptr<Sprite> sprite, float pieceSize)
{
    pieceSize_ = pieceSize;
    ownDetectSize_ = patternConfig.OwnDetectSize();
    // Logs only a value that was given but rejected; an absent one falls back silently.
    if (patternConfig.placePieceBufferSize && !ownDetectSize_)
        Log::Error(u"Pattern {0} has an unusable placePieceBufferSize {1}; the global one holds", patternConfig.Name(),
            QString::number(*patternConfig.placePieceBufferSize));
    if (shiny_)
        shiny_->SetSprite(sprite);
    if (dissolve_)
        dissolve_->SetSprite(WholeTexture(sprite));
    if (pattern_) {
        pattern_->SetMaterial(MaterialConfig::Find(patternConfig.pictureMask));
        pattern_->setOpacity(0);
        DoFade(pattern_, 1.0f, kPatternFadeTime);
    }
    if (preview_)
        preview_->SetSprite(sprite);
    UpdatePreview();
}

void BoardZone::UpdatePreview()
{
    if (!preview_)
        return;
    const JigsawData* data = Database::Find<JigsawData>();
    // A missing record counts as the preview being off.
    SetActive(preview_, data && data->previewPicture);
}

float BoardZone::DetectSize() const
{
    return ownDetectSize_ ? *ownDetectSize_ : GlobalDetectSize();
}

QVector3D BoardZone::ReckonLocalPosition(Vector2Int position) const
{
    // Distance from the board's centre to the centre of cell 0: with a width of 400 and pieces of
    // 100 it is 150, so column 0 lies at -150 and column 3 at 150.
    const QVector2D offset((float(width()) - pieceSize_) * 0.5f, (float(height()) - pieceSize_) * 0.5f);
    return {float(position.x) * pieceSize_ - offset.x(), float(position.y) * pieceSize_ - offset.y(), 0.0f};
}

bool BoardZone::CanAddPiece(PieceView* pieceView) const
{
    const float d = DetectSize();
    const QVector3D target = ReckonLocalPosition(pieceView->Position());
    // The piece may have another parent, so its world position is brought into the board's frame
    // before comparing.
    const QVector2D q = InverseTransformPoint(this, WorldPosition(pieceView));
    // Lower bounds inclusive, upper exclusive: neighbouring tolerances never overlap.
    return target.x() - d <= q.x() && q.x() < target.x() + d && target.y() - d <= q.y() && q.y() < target.y() + d;
}

void BoardZone::AddPiece(PieceView* pieceView)
{
    // Held as a separate list, since the loop calls ClearChildren on the pieces it walks.
    const std::vector<PieceView*> group = pieceView->PieceViews();
    pieceViews_.insert(pieceViews_.end(), group.begin(), group.end());
    for (PieceView* piece : group) {
        piece->ClearChildren();
        if (piece->Draggable())
            piece->Draggable()->setEnabled(false);
        piece->EnableShadow(false);
        // Every member goes to its own cell, not to an offset from the dropped piece.
        piece->TransformParentSmoothly(anchor_, ReckonLocalPosition(piece->Position()).toVector2D());
    }
    // Takes the whole board list, so seams with pieces placed earlier are covered too.
    JoinSeams(pieceViews_);
}

bool BoardZone::Contains(const PieceView* pieceView) const
{
    return std::find(pieceViews_.begin(), pieceViews_.end(), pieceView) != pieceViews_.end();
}

void BoardZone::ShowMainPicture()
{
    if (shiny_)
        SetActive(shiny_, true);
}
