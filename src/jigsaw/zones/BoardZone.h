#pragma once

#include "platform/component/Component.h"
#include "platform/json/Positions.h"
#include "platform/sprite/Sprite.h"

#include <QVector3D>

#include <memory>
#include <optional>
#include <vector>

class DissolveEffect;
class PatternConfig;
class PieceView;
class ShineEffect;
class SpriteImage;

// The square where the picture is assembled. It knows where every cell's
// centre lies, decides whether a dropped group is close enough to its true
// place, and takes placed pieces for good. Around the pieces it shows the
// pattern's outline, an optional faint preview and the two completion effects.
class BoardZone : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_MOC_INCLUDE("platform/render/ShineEffect.h")
    Q_MOC_INCLUDE("platform/render/DissolveEffect.h")
    // Parent of every placed piece; shares the board's own frame (same centre, no scale).
    Q_PROPERTY(QQuickItem* anchor MEMBER anchor_ FINAL)
    // The outline image, drawn with the pattern's picture material.
    Q_PROPERTY(SpriteImage* pattern MEMBER pattern_ FINAL)
    Q_PROPERTY(DissolveEffect* dissolve MEMBER dissolve_ FINAL)
    Q_PROPERTY(ShineEffect* shiny MEMBER shiny_ FINAL)
    Q_PROPERTY(SpriteImage* preview MEMBER preview_ FINAL)

public:
    using Component::Component;

    // Once per game, before any piece is placed, with the sprite of the whole picture.
    void Setup(const PatternConfig& patternConfig, std::shared_ptr<Sprite> sprite, float pieceSize);
    // Shows the preview when the player's setting asks for it.
    void UpdatePreview();
    // Centre of cell `position` relative to the board's centre.
    QVector3D ReckonLocalPosition(Vector2Int position) const;
    // Whether the piece lies within the tolerance of its own cell.
    bool CanAddPiece(PieceView* pieceView) const;
    // Puts the whole group of the piece on the board for good.
    void AddPiece(PieceView* pieceView);
    bool Contains(const PieceView* pieceView) const;
    // Shows the shine effect's object.
    void ShowMainPicture();

    float PieceSize() const { return pieceSize_; }
    // The tolerance of the place and link rules, view units on each axis: the pattern's own
    // when it has one, else the global DetectNearConfig value.
    float DetectSize() const;
    // The pieces on the board in the order they were placed.
    const std::vector<PieceView*>& PieceViews() const { return pieceViews_; }
    int TotalPieces() const { return int(pieceViews_.size()); }
    DissolveEffect* Dissolve() const { return dissolve_; }
    ShineEffect* Shiny() const { return shiny_; }
    SpriteImage* Pattern() const { return pattern_; }
    QQuickItem* Anchor() const { return anchor_; }

private:
    QQuickItem* anchor_ = nullptr;
    SpriteImage* pattern_ = nullptr;
    DissolveEffect* dissolve_ = nullptr;
    ShineEffect* shiny_ = nullptr;
    SpriteImage* preview_ = nullptr;
    std::vector<PieceView*> pieceViews_;
    float pieceSize_ = 0.0f;
    std::optional<float> ownDetectSize_;
};
