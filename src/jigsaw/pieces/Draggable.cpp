#include "jigsaw/pieces/Draggable.h"

#include "database/records/Database.h"
#include "framework/helpers/PointerEventExtension.h"
#include "framework/registry/Ref.h"
#include "jigsaw/config/DraggableConfig.h"
#include "jigsaw/drag/DraggableObserver.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundName.h"

const DraggableConfig& Draggable::Config()
{
    static const DraggableConfig defaults;
    const auto* config = Database::Find<DraggableConfig>();
    return config ? *config : defaults;
}

float Draggable::OffsetTime()
{
    return Config().offsetTime;
}

Ease Draggable::OffsetEase()
{
    return Config().offsetEase;
}

QVector2D Draggable::DragAnchorWorld() const
{
    // The draggable covers the piece's cell, so its frame is the piece's.
    return TransformPoint(this, dragAnchor_);
}

void Draggable::AddObserver(DraggableObserver* observer)
{
    observers_.push_back(observer);
}

QQuickItem* Draggable::Object()
{
    return pieceView_ ? static_cast<QQuickItem*>(pieceView_.data()) : this;
}

void Draggable::OnBeginDrag(PointerEvent& event)
{
    // Sounded before forwarding, so the root sounds it again for a member.
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    if (forward_) {
        forward_->OnBeginDrag(event);
        return;
    }
    // A turn under way ends where it ends, so the group follows the finger from there.
    if (pieceView_)
        pieceView_->FinishTurn();
    dragPoint = PointOfTouch(&event);
    beginDragPoint = dragPoint - WorldPosition(Object());
    const float anchorY = DragAnchorWorld().y();
    MoveToUp(QVector2D(0, dragPoint.y() - anchorY + offset_));
    // A copy: an observer may add observers while being told.
    const std::vector<DraggableObserver*> observers = observers_;
    for (DraggableObserver* observer : observers)
        observer->OnBeginDrag(*this, event);
}

void Draggable::OnDrag(PointerEvent& event)
{
    if (forward_) {
        forward_->OnDrag(event);
        return;
    }
    dragPoint = PointOfTouch(&event);
    UpdatePosition();
    const std::vector<DraggableObserver*> observers = observers_;
    for (DraggableObserver* observer : observers)
        observer->OnDrag(*this, event);
}

void Draggable::OnEndDrag(PointerEvent& event)
{
    if (forward_) {
        forward_->OnEndDrag(event);
        return;
    }
    // The lift runs on if it has not finished: the group still rises from the last pointer point.
    const std::vector<DraggableObserver*> observers = observers_;
    for (DraggableObserver* observer : observers)
        observer->OnEndDrag(*this, event);
}

void Draggable::OnPointerClick(PointerEvent& event)
{
    // The input clicks a handler that also drags after a drag too; that was no tap.
    if (event.dragging)
        return;
    const std::vector<DraggableObserver*> observers = observers_;
    for (DraggableObserver* observer : observers)
        observer->OnTap(*this, event);
}

QVector2D Draggable::RestingPosition() const
{
    const QQuickItem* object = pieceView_ ? static_cast<const QQuickItem*>(pieceView_.data()) : this;
    if (moveToUpTween_ && moveToUpTween_->IsPlaying())
        return dragPoint - beginDragPoint + moveToUpTarget_;
    return WorldPosition(object);
}

void Draggable::MoveToUp(QVector2D target)
{
    StopMoveToUp();
    shiftPosition = QVector2D();
    moveToUpTarget_ = target;
    moveToUpTween_ = DoValue(
        0.0f, 1.0f, OffsetTime(),
        [this, target](float share) {
            shiftPosition = target * share;
            UpdatePosition();
        },
        this);
    moveToUpTween_->SetEase(OffsetEase());
}

void Draggable::StopMoveToUp()
{
    if (moveToUpTween_ && moveToUpTween_->IsPlaying())
        moveToUpTween_->Kill();
    moveToUpTween_.reset();
}

void Draggable::UpdatePosition()
{
    QQuickItem* object = Object();
    SetWorldPosition(object, dragPoint - beginDragPoint + shiftPosition);
    object->setZ(0);
}
