#pragma once

#include "jigsaw/model/PieceModel.h"
#include "platform/component/Component.h"
#include "platform/render/Material.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QVector2D>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Draggable;
class Sprite;
class SpriteImage;

// One puzzle piece on screen, the root of the piece template. Pieces joined into
// a group hang under one root: every member points at the root, the root lists
// the members in joining order, and the members live in the root's child
// container so that moving the root moves the group. In a rotating game the
// root's own item is turned by the group's quarter turns (its members, inside
// it, are not turned again), so the whole group shows and moves as one.
class PieceView : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/pieces/Draggable.h")
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    // The template's record, {"position": {x, y}, "viewPosition": {x, y}}; a piece
    // starts with the zero record, and setting an empty one means none.
    Q_PROPERTY(QVariantMap model READ ModelMap WRITE SetModelMap FINAL)
    // The parts below are the template's items of these object names, found once
    // the piece is built ("pieceImage", its child "pieceShadow"; the draggable
    // by its type): a binding by id per part and piece costs more than a walk
    // over a few items.
    Q_PROPERTY(SpriteImage* mainImage READ MainImage CONSTANT FINAL)
    // A child of the main image, drawn beneath it.
    Q_PROPERTY(SpriteImage* shadowImage READ ShadowImage CONSTANT FINAL)
    // The main image, which holds the shadow; sized (with SetRenderSize) and
    // offset over the cell and half of each neighbour's.
    Q_PROPERTY(QQuickItem* mainRender READ MainRender CONSTANT FINAL)
    // A text item that shows the piece's name in develop mode, built from the
    // template at debugLabelTemplate (a resource path) the first time it is
    // shown: most games never need it, and every piece would pay for it.
    Q_PROPERTY(QString debugLabelTemplate MEMBER debugLabelTemplate_ FINAL)
    Q_PROPERTY(QQuickItem* debugLabel READ DebugLabel FINAL)
    Q_PROPERTY(::Draggable* draggable READ Draggable CONSTANT FINAL)
    // The node that holds the members of the piece's group: the piece itself,
    // the members under its draggable (a touch on the root's cell is the root's).
    Q_PROPERTY(QQuickItem* childTransform READ ChildTransform CONSTANT FINAL)

public:
    using Component::Component;

    // Stores the true cell, the cell side (view units) and the pieces per side,
    // names the object after its cell and sizes the piece to size x size.
    void Setup(Vector2Int position, float size, int number);
    // "x,y" of the cell; "--" when the template supplies no model.
    QString FindName() const;
    // Shows or hides the shadow image.
    void EnableShadow(bool enable);
    // Both images show `sprite` (the cell and half of each neighbour's) with the tint `colorMask`.
    void SetupRender(std::shared_ptr<Sprite> sprite, QColor colorMask);
    // The pattern's piece material on the main image and its shadow material on the shadow.
    void SetupMaterials(MaterialPtr material, MaterialPtr shadowMaterial);
    // Draws the sides and corners (SpriteImage::Side flags) joined to their true
    // neighbour without a seam and casts no shadow on them.
    void SetSeams(int sides);
    int Seams() const { return seams_; }
    // The image that shows the piece; its colour carries the tint and the flash.
    SpriteImage* MainImage() const { return mainImage_; }
    SpriteImage* ShadowImage() const { return shadowImage_; }
    QQuickItem* MainRender() const;
    // Sizes the render rectangle and its shadow with it, the shadow moved by its cast offset.
    void SetRenderSize(QSizeF size);

    // The group's root: the parent, or this piece when it has none.
    PieceView* Root() { return parent_ ? parent_.data() : this; }
    bool IsRoot() const { return !parent_; }
    // The group root this piece belongs to; nothing for a root.
    PieceView* Parent() const { return parent_; }
    // For a root, every other member in joining order; empty otherwise.
    const std::vector<PieceView*>& Children() const { return children_; }
    int ChildrenCount() const { return int(children_.size()); }
    int Number() const { return number_; }
    ::Draggable* Draggable() const { return draggable_; }
    QQuickItem* ChildTransform() { return this; }
    Vector2Int Position() const { return position_; }
    float Size() const { return size_; }
    const std::optional<PieceModel>& Model() const { return model_; }
    // Seconds of every animated move: the tray record's smoothlyTime (0.2 without one).
    static float Smoothly();

    // A new list: the root first, then its members in order.
    std::vector<PieceView*> PieceViews();
    // Joins the whole group of `child` to this piece's group. Called on a root.
    void AddChild(PieceView* child);
    // Makes this piece a member of `parent`'s group, sliding it to its cell there.
    void SetParent(PieceView* parent);
    bool IsContainChild(const PieceView* child) const;
    // Empties the member list (a group placed on the board); members keep their parent link.
    void ClearChildren() { children_.clear(); }
    // Puts the draggable's anchor at the middle of the bottom edge of the group's
    // cells as they lie on screen (turned).
    void AdjustDragAnchor();
    // The group's cells around the root as they lie on screen (turned), in cells
    // from the root's centre, tabs not counted: the lowest and highest corner. Called on a root.
    std::pair<QVector2D, QVector2D> CellBox() const;

    // Quarter turns clockwise (0 to 3) the piece shows; a group's pieces share their root's.
    int Turn() const { return turn_; }
    // Shows the whole group turned by `turns` at once. Called on a root.
    void SetTurn(int turns);
    // Turns the whole group a quarter clockwise around the centre of `pivot`, one
    // of its pieces, over `seconds`; its turn counts at once. Called on a root.
    TweenHandle TurnAround(PieceView* pivot, float seconds, Ease ease);
    // Ends a turn still under way where it ends, for a move that takes over.
    void FinishTurn();

    // Moves the piece under `node` keeping its world position and scale.
    void TransformParent(QQuickItem* node);
    // The same, then sets the local position (view units, y up) at once.
    void TransformParent(QQuickItem* node, QVector2D localPosition);
    // The same re-parenting, then tweens the local position over Smoothly() seconds.
    TweenHandle TransformParentSmoothly(QQuickItem* node, QVector2D localPosition);
    // Re-parents keeping world placement, then tweens the scale over Smoothly() seconds.
    TweenHandle TransformParentWithScaleSmoothly(QQuickItem* node, float localScale);
    // Tweens the scale back to 1 over Smoothly() seconds.
    TweenHandle SmoothlyScale();

    // Diagnostic step: in develop mode the debug label shows the name, else it is hidden.
    void DevelopMode();
    // Nothing until develop mode first shows it.
    QQuickItem* DebugLabel() const { return debugLabel_; }

    QVariantMap ModelMap() const;
    void SetModelMap(const QVariantMap& map);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // The draggable covers the cell; sized here rather than anchored in the
    // template, since a big game builds thousands of pieces.
    void FitToCell();
    void FindParts();

    std::optional<PieceModel> model_ = PieceModel{};
    // Parts of the template, living as long as the piece.
    SpriteImage* mainImage_ = nullptr;
    SpriteImage* shadowImage_ = nullptr;
    QString debugLabelTemplate_;
    QQuickItem* debugLabel_ = nullptr;
    ::Draggable* draggable_ = nullptr;
    QPointer<PieceView> parent_;
    // Pieces live until the play screen closes, together with their group.
    std::vector<PieceView*> children_;
    Vector2Int position_;
    int seams_ = 0;
    float size_ = 0.0f;
    int number_ = 0;
    int turn_ = 0;
    TweenHandle turnTween_;
};
