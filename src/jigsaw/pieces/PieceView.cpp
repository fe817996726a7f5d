/*
 * Runs one jigsaw piece: finds its draggable, picture and shadow, joins it with others into a
 * group and turns that group by quarters. A group is flat: the root lists all other members, and
 * each member hangs under the root in the scene, passes its drags to the root's draggable and
 * copies the root's turn. Moving or turning the root therefore carries them all. Joining and
 * turning first finish a turn under way, because the positions and the drag anchor are worked out
 * from settled places.
 */
#include "jigsaw/pieces/PieceView.h"

#include "database/records/Database.h"
#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/model/QuarterTurn.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceSeams.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QtMath>

#include <algorithm>
#include <charconv>
#include <cmath>

void PieceView::Setup(Vector2Int position, float size, int number)
{
    number_ = number;
    size_ = size;
    position_ = position;
    // The name is built from what is set at this moment: position_ has to be assigned first, and
    // without a model the name is "--".
    setObjectName(FindName());
    // A new size reaches the draggable through geometryChange; the picture and its shadow keep
    // theirs until SetRenderSize.
    setSize(QSizeF(size, size));
}

QString PieceView::FindName() const
{
    if (!model_)
        return QStringLiteral("--");
    // Formatted by hand: a big game names thousands of pieces. An int takes at most 11 characters.
    char text[24];
    // Two numbers and the comma take at most 23 characters, so the buffer holds them. No
    // terminator is written, as the length is passed on; (3, 12) gives "3,12".
    char* end = std::to_chars(text, text + 11, position_.x).ptr;
    *end++ = ',';
    end = std::to_chars(end, end + 11, position_.y).ptr;
    return QString::fromLatin1(text, end - text);
}

void PieceView::componentComplete()
{
    FindParts();
    Component::componentComplete();
    // Size changes that came before the parts were found could not reach them, so the present size
    // is applied here.
    FitToCell();
    SetRenderSize(size());
}

void PieceView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    Component::geometryChange(newGeometry, oldGeometry);
    // Dragging changes the position again and again; only a change of size concerns the draggable.
    if (newGeometry.size() != oldGeometry.size())
        FitToCell();
}

void PieceView::FindParts()
{
    // Only direct children are searched, and the shadow only among the picture's own children. The
    // object names matter: an image with another name is passed over. If several match, the last
    // one is used.
    for (QQuickItem* child : childItems()) {
        if (auto* drag = qobject_cast<::Draggable*>(child)) {
            draggable_ = drag;
            drag->SetPieceView(this);
        } else if (auto* image = qobject_cast<SpriteImage*>(child); image && image->objectName() == u"pieceImage") {
            mainImage_ = image;
            for (QQuickItem* part : image->childItems())
                if (auto* shadow = qobject_cast<SpriteImage*>(part); shadow && shadow->objectName() == u"pieceShadow")
                    shadowImage_ = shadow;
        }
    }
}

void PieceView::FitToCell()
{
    // The drag anchor is stored in the piece's frame but converted to world through the
    // draggable's, so the two must have the same size.
    if (draggable_)
        draggable_->setSize(size());
}

QQuickItem* PieceView::MainRender() const
{
    return mainImage_;
}

void PieceView::SetRenderSize(QSizeF size)
{
    if (!mainImage_)
        return;
    mainImage_->setSize(size);
    if (shadowImage_) {
        // The shadow is a child of the picture, so this position is relative to the picture's
        // corner.
        shadowImage_->setPosition(shadowImage_->CastOffset());
        shadowImage_->setSize(size);
    }
}

void PieceView::EnableShadow(bool enable)
{
    if (shadowImage_)
        SetActive(shadowImage_, enable);
}

void PieceView::SetupRender(std::shared_ptr<Sprite> sprite, QColor colorMask)
{
    if (mainImage_) {
        mainImage_->SetColor(colorMask);
        // Passed on without a move, because the shadow below still needs the pointer: both images
        // show the same sprite.
        mainImage_->SetSprite(sprite);
    }
    if (shadowImage_) {
        shadowImage_->SetColor(colorMask);
        shadowImage_->SetSprite(std::move(sprite));
    }
}

void PieceView::SetupMaterials(MaterialPtr material, MaterialPtr shadowMaterial)
{
    if (mainImage_)
        mainImage_->SetMaterial(std::move(material));
    if (shadowImage_)
        shadowImage_->SetMaterial(std::move(shadowMaterial));
}

void PieceView::SetSeams(int sides)
{
    seams_ = sides;
    // The picture's size is set apart from the cell's, so the cell's centre is mapped into the
    // picture's frame. The shadow gets the same point, being as large as the picture; mapping it
    // for the shadow would add the cast offset.
    const QPointF centre(width() * 0.5, height() * 0.5);
    for (SpriteImage* image : {mainImage_, shadowImage_})
        if (image && mainImage_)
            image->SetSeams(sides, mainImage_->mapFromItem(this, centre));
}

float PieceView::Smoothly()
{
    const auto* config = Database::Find<SortedZoneConfig>();
    return config ? config->smoothlyTime : SortedZoneConfig().smoothlyTime;
}

std::vector<PieceView*> PieceView::PieceViews()
{
    // Works from any member. The root comes first, and AddChild relies on that when it takes
    // front() as the joining group's root.
    PieceView* root = Root();
    std::vector<PieceView*> group;
    group.reserve(root->children_.size() + 1);
    group.push_back(root);
    group.insert(group.end(), root->children_.begin(), root->children_.end());
    return group;
}

// To be called on a root, since it is this piece's own list that grows. The child may be any
// member of another group and brings that whole group along: a pair joining a group of three makes
// five.
void PieceView::AddChild(PieceView* child)
{
    if (!child)
        return;
    // The joining group's list is read before SetParent empties it.
    std::vector<PieceView*> joining = child->PieceViews();
    if (joining.front() == this) {
        Log::Error(u"Piece {0} is already in the group of {1}", child->objectName(), objectName());
        return;
    }
    // Both groups are measured and joined as they end a turn under way.
    FinishTurn();
    joining.front()->FinishTurn();
    for (PieceView* piece : joining)
        piece->SetParent(this);
    children_.insert(children_.end(), joining.begin(), joining.end());
    // Both calls read children_, so they must follow the insertion.
    JoinSeams(PieceViews());
    AdjustDragAnchor();
}

void PieceView::SetParent(PieceView* parent)
{
    parent_ = parent;
    children_.clear();
    // Inside the root's turned item: the group's turn shows through the root alone.
    turn_ = parent->turn_;
    setRotation(0);
    if (draggable_)
        draggable_->SetForward(parent->draggable_);
    // The distance from the root in cells times the cell size, without the turn, since the root's
    // item carries the rotation. With size 100, cell (4, 2) under a root at (3, 2) goes to (100,
    // 0).
    const QVector2D target(
        float(position_.x - parent->position_.x) * size_, float(position_.y - parent->position_.y) * size_);
    // The new parent is set at once and only the move takes time. stackBefore below needs that, as
    // Qt orders siblings only.
    TransformParentSmoothly(parent->ChildTransform(), target);
    // Under the root's draggable, drawn over its picture.
    if (parent->draggable_)
        stackBefore(parent->draggable_);
    // With equal z the stacking order decides what is drawn on top; a z left from before would
    // override it.
    setZ(0);
}

bool PieceView::IsContainChild(const PieceView* child) const
{
    return std::find(children_.begin(), children_.end(), child) != children_.end();
}

void PieceView::AdjustDragAnchor()
{
    const auto [low, high] = CellBox();
    // Found on screen, placed in the piece's own (turned) frame.
    const QVector2D onScreen((low.x() + high.x()) * 0.5f, low.y());
    // Example with size 100: a root with one member to its right, turned once, has that member
    // below it. The bottom middle on screen is (0, -1.5) cells, which turned back is (1.5, 0), so
    // the anchor is (150, 0): the member's right edge, now facing down.
    if (draggable_)
        draggable_->AdjustDragAnchor(QuarterTurn::Apply(onScreen, -turn_) * size_);
}

std::pair<QVector2D, QVector2D> PieceView::CellBox() const
{
    // Measured in cells from this piece's centre and starting with its own cell, so a single piece
    // gives a box of one cell.
    QVector2D low(-0.5f, -0.5f);
    QVector2D high(0.5f, 0.5f);
    for (const PieceView* member : children_) {
        // Only the member's centre is turned: a square cell still reaches half a cell each way
        // after a quarter turn.
        const QVector2D cell = QuarterTurn::Apply(
            QVector2D(float(member->position_.x - position_.x), float(member->position_.y - position_.y)), turn_);
        low = {std::min(low.x(), cell.x() - 0.5f), std::min(low.y(), cell.y() - 0.5f)};
        high = {std::max(high.x(), cell.x() + 0.5f), std::max(high.y(), cell.y() + 0.5f)};
    }
    return {low, high};
}

void PieceView::SetTurn(int turns)
{
    FinishTurn();
    turn_ = QuarterTurn::Normalized(turns);
    // Members only record the value. Their items turn with the root's, so rotating them as well
    // would turn them twice.
    for (PieceView* member : children_)
        member->turn_ = turn_;
    setRotation(QuarterTurn::kDegrees * float(turn_));
    AdjustDragAnchor();
}

TweenHandle PieceView::TurnAround(PieceView* pivot, float seconds, Ease ease)
{
    FinishTurn();
    // Read before turn_ moves on. The animation adds to this angle instead of aiming at the new
    // one, so it keeps its direction when the turn number wraps round.
    const float from = QuarterTurn::kDegrees * float(turn_);
    // Both points are read once, before anything moves, and each step starts from them again, so
    // rounding does not pile up.
    const QVector2D centre = WorldPosition(pivot);
    const QVector2D start = WorldPosition(this) - centre;
    // A piece turning on its own centre stays where it is (a tray slot may be sliding it).
    const bool moves = pivot != this;
    // The group counts as turned from here on although its picture is only starting to turn, so
    // the drag anchor below is already that of the end position.
    turn_ = QuarterTurn::Normalized(turn_ + 1);
    for (PieceView* member : children_)
        member->turn_ = turn_;
    AdjustDragAnchor();
    const int to = turn_;
    turnTween_ = DoValue(
        0.0f, 1.0f, seconds,
        [this, from, centre, start, moves](float share) {
            const float degrees = QuarterTurn::kDegrees * share;
            // Qt turns an item clockwise on screen; in y-up coordinates that is a negative angle.
            setRotation(from + degrees);
            if (moves) {
                const float radians = qDegreesToRadians(degrees);
                const float c = std::cos(radians);
                const float s = std::sin(radians);
                // A start of (100, 0), to the right of the pivot, passes about (71, -71) at share
                // 0.5 and reaches (0, -100), below it.
                SetWorldPosition(
                    this, centre + QVector2D(start.x() * c + start.y() * s, -start.x() * s + start.y() * c));
            }
        },
        this);
    turnTween_->SetEase(ease);
    // Exactly on the quarter, free of the sine's rounding.
    turnTween_->OnComplete([this, to, centre, start, moves] {
        setRotation(QuarterTurn::kDegrees * float(to));
        if (moves)
            SetWorldPosition(this, centre + QuarterTurn::Apply(start, 1));
    });
    return turnTween_;
}

void PieceView::FinishTurn()
{
    // Killed with true so that it ends on its quarter and not halfway: turn_ already holds the new
    // value, and callers measure with it.
    if (turnTween_ && turnTween_->IsPlaying())
        turnTween_->Kill(true);
    turnTween_.reset();
}

void PieceView::TransformParent(QQuickItem* node)
{
    SetParentKeepWorld(this, node);
}

void PieceView::TransformParent(QQuickItem* node, QVector2D localPosition)
{
    SetParentKeepWorld(this, node);
    SetLocalPosition(this, localPosition);
}

TweenHandle PieceView::TransformParentSmoothly(QQuickItem* node, QVector2D localPosition)
{
    // localPosition is in the frame of node, so the change of parent has to come before the move.
    SetParentKeepWorld(this, node);
    return DoLocalMove(this, localPosition, Smoothly());
}

TweenHandle PieceView::TransformParentWithScaleSmoothly(QQuickItem* node, float localScale)
{
    SetParentKeepWorld(this, node);
    return DoScale(this, localScale, Smoothly());
}

TweenHandle PieceView::SmoothlyScale()
{
    return DoScale(this, 1.0f, Smoothly());
}

void PieceView::DevelopMode()
{
    // The label is made on the first call with the mode on and then kept; later calls refresh its
    // text or hide it. If making it fails, the next call tries again. The leading :: is needed
    // because the bare name means this method here.
    if (::DevelopMode::Enable() && !debugLabel_ && !debugLabelTemplate_.isEmpty()) {
        QString error;
        debugLabel_ = Scene::Instantiate(debugLabelTemplate_, this, &error);
        if (!debugLabel_)
            Log::Error(u"{0}", error);
        // Over the picture, under the group's members.
        if (debugLabel_ && mainImage_)
            debugLabel_->stackAfter(mainImage_);
    }
    if (!debugLabel_)
        return;
    if (::DevelopMode::Enable()) {
        debugLabel_->setProperty("text", FindName());
        SetActive(debugLabel_, true);
    } else {
        SetActive(debugLabel_, false);
    }
}

QVariantMap PieceView::ModelMap() const
{
    // An empty map stands for no model, and SetModelMap reads it that way too. The two must also
    // agree on the key names.
    if (!model_)
        return {};
    return {{QStringLiteral("position"),
                QVariantMap{{QStringLiteral("x"), model_->position.x}, {QStringLiteral("y"), model_->position.y}}},
        {QStringLiteral("viewPosition"),
            QVariantMap{
                {QStringLiteral("x"), model_->viewPosition.x()}, {QStringLiteral("y"), model_->viewPosition.y()}}}};
}

void PieceView::SetModelMap(const QVariantMap& map)
{
    if (map.isEmpty()) {
        model_.reset();
        return;
    }
    const QVariantMap position = map.value(QStringLiteral("position")).toMap();
    const QVariantMap view = map.value(QStringLiteral("viewPosition")).toMap();
    PieceModel model;
    // An absent key reads as 0, so a map with only some of the keys still makes a model.
    model.position = {position.value(QStringLiteral("x")).toInt(), position.value(QStringLiteral("y")).toInt()};
    model.viewPosition
        = QVector2D(view.value(QStringLiteral("x")).toFloat(), view.value(QStringLiteral("y")).toFloat());
    // Only the model is replaced; position_ and the object name stay as Setup left them.
    model_ = model;
}
