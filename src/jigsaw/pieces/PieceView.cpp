#include "jigsaw/pieces/PieceView.h"

#include "database/records/Database.h"
#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceSeams.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

void PieceView::Setup(Vector2Int position, float size, int number)
{
    number_ = number;
    size_ = size;
    position_ = position;
    setObjectName(FindName());
    setSize(QSizeF(size, size));
}

QString PieceView::FindName() const
{
    if (!model_)
        return QStringLiteral("--");
    return QStringLiteral("%1,%2").arg(position_.x).arg(position_.y);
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
    PieceView* root = Root();
    std::vector<PieceView*> group;
    group.reserve(root->children_.size() + 1);
    group.push_back(root);
    group.insert(group.end(), root->children_.begin(), root->children_.end());
    return group;
}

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
    for (PieceView* piece : joining)
        piece->SetParent(this);
    children_.insert(children_.end(), joining.begin(), joining.end());
    JoinSeams(PieceViews());
    AdjustDragAnchor();
}

void PieceView::SetParent(PieceView* parent)
{
    parent_ = parent;
    children_.clear();
    if (draggable_)
        draggable_->SetForward(parent->draggable_);
    const QVector2D target(
        float(position_.x - parent->position_.x) * size_, float(position_.y - parent->position_.y) * size_);
    TransformParentSmoothly(parent->childTransform_, target);
    setZ(0);
}

bool PieceView::IsContainChild(const PieceView* child) const
{
    return std::find(children_.begin(), children_.end(), child) != children_.end();
}

void PieceView::AdjustDragAnchor()
{
    Vector2Int min = position_;
    Vector2Int max = position_;
    for (const PieceView* member : children_) {
        min.x = std::min(min.x, member->position_.x);
        min.y = std::min(min.y, member->position_.y);
        max.x = std::max(max.x, member->position_.x);
        max.y = std::max(max.y, member->position_.y);
    }
    const QVector2D grid(float(min.x + max.x) * 0.5f - float(position_.x), (float(min.y) - 0.5f) - float(position_.y));
    if (draggable_)
        draggable_->AdjustDragAnchor(grid * size_);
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
    if (::DevelopMode::Enable() && !debugLabel_ && !debugLabelTemplate_.isEmpty()) {
        QString error;
        debugLabel_ = Scene::Instantiate(debugLabelTemplate_, this, &error);
        if (!debugLabel_)
            Log::Error(u"{0}", error);
        // Over the picture, under the group's members.
        if (debugLabel_ && mainRender_)
            debugLabel_->stackAfter(mainRender_);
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
    model.position = {position.value(QStringLiteral("x")).toInt(), position.value(QStringLiteral("y")).toInt()};
    model.viewPosition
        = QVector2D(view.value(QStringLiteral("x")).toFloat(), view.value(QStringLiteral("y")).toFloat());
    model_ = model;
}
