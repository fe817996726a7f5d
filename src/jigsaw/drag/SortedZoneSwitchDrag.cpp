/*
 * Decides, frame by frame, which item gets a drag that starts on the tray. OnBeginDrag starts the
 * NextDrag routine, which compares the pointer's offset with the one at its start. Once the travel
 * is long enough, ChangeDragTarget ends the drag here and begins it on the chosen item. OnEndDrag
 * stops the routine, so a pointer lifted early hands nothing over.
 */
#include "jigsaw/drag/SortedZoneSwitchDrag.h"

#include "database/records/Database.h"
#include "framework/helpers/PointerEventExtension.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"

#include <cmath>
#include <numbers>

namespace {

// The decision spans frames; a gesture the input dropped without an end (input
// detached) must not be read again.
bool IsLive(const PointerEvent& event)
{
    const PointerInput* input = PointerInput::Instance();
    return input && input->Gesture(event.pointerId) == &event;
}

} // namespace

const SortedZoneConfig& SortedZoneSwitchDrag::Config()
{
    // The static defaults keep the returned reference valid when the database has no record; the
    // record itself is looked up on every call.
    static const SortedZoneConfig defaults;
    const auto* config = Database::Find<SortedZoneConfig>();
    return config ? *config : defaults;
}

void SortedZoneSwitchDrag::OnBeginDrag(PointerEvent& event)
{
    // A new begin replaces a decision still running, so two routines never compete over the
    // gesture.
    StopRoutine(routineDetectDrag_);
    routineDetectDrag_ = StartRoutine(NextDrag(event));
}

void SortedZoneSwitchDrag::OnDrag(PointerEvent&) {}

void SortedZoneSwitchDrag::OnEndDrag(PointerEvent&)
{
    StopRoutine(routineDetectDrag_);
    routineDetectDrag_ = {};
}

void SortedZoneSwitchDrag::OnPointerClick(PointerEvent& event)
{
    // The release that ends a drag is not a tap.
    if (event.dragging || !sortedZone_)
        return;
    if (PieceView* piece = sortedZone_->FindPieceViewAtPoint(event); piece && piece->Draggable())
        PointerDispatch::Click(piece->Draggable(), event);
}

Routine SortedZoneSwitchDrag::NextDrag(PointerEvent& event)
{
    if (!scrollRect_) {
        Log::Error(u"SortedZoneSwitchDrag {0} has no scroll surface", objectName());
        co_return;
    }
    PieceView* piece = sortedZone_ ? sortedZone_->FindPieceViewAtPoint(event) : nullptr;
    if (!piece || !piece->Draggable()) {
        ChangeDragTarget(event, scrollRect_);
        co_return;
    }
    // The wait spans frames in which the piece may be destroyed; the guarded pointer then turns
    // null and the routine ends.
    const QPointer<PieceView> held(piece);
    const QVector2D start = DistanceOfTouch(scrollRect_, &event);
    while (true) {
        if (!IsLive(event) || !held || !scrollRect_)
            co_return;
        const QVector2D travel = DistanceOfTouch(scrollRect_, &event) - start;
        if (QQuickItem* target = SelectNextDrag(travel, held, scrollRect_)) {
            ChangeDragTarget(event, target);
            co_return;
        }
        const NextFrame frame;
        co_await frame;
    }
}

QQuickItem* SortedZoneSwitchDrag::SelectNextDrag(
    QVector2D dragVector, PieceView* vertical, QQuickItem* horizontal) const
{
    // The vertical test comes first, so a travel that passes both goes to the piece.
    if (IsVerticalDrag(dragVector))
        return vertical->Draggable();
    if (IsHorizontalDrag(dragVector))
        return horizontal;
    return nullptr;
}

bool SortedZoneSwitchDrag::IsVerticalDrag(QVector2D distance) const
{
    const float length = distance.length();
    if (length < Config().verticalMagnitude)
        return false;
    // With an angle of 30 the limit is 0.5: a travel of (6, 8) has length 10 and ratio 0.8, so it
    // is vertical if verticalMagnitude is at most 10.
    return SinDegree(Config().verticalDragAngle) <= std::abs(distance.y() / length);
}

bool SortedZoneSwitchDrag::IsHorizontalDrag(QVector2D distance) const
{
    const float length = distance.length();
    if (length < Config().horizontalMagnitude)
        return false;
    // The complementary angle makes the two tests cover every direction between them, so only a
    // travel that is still too short stays undecided.
    return SinDegree(90.0f - Config().verticalDragAngle) <= std::abs(distance.x() / length);
}

double SortedZoneSwitchDrag::SinDegree(float degree)
{
    return std::sin(double(degree) * std::numbers::pi / 180.0);
}

void SortedZoneSwitchDrag::ChangeDragTarget(PointerEvent& event, QQuickItem* target)
{
    PointerDispatch::EndDrag(this, event);
    // The input delivers to exactly the stored item, so store the handler itself.
    event.pointerDrag = PointerDispatch::FindDragHandler(target);
    PointerDispatch::BeginDrag(target, event);
}
