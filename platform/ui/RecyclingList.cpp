/*
 * Shows a long run of equally sized entries with a few reused items. Setters, drags, flicks and
 * resizes change the count, the geometry or position_, and then go through Layout, which sizes the
 * pool, assigns entries to items and places them. A drag sets the position from the pointer while
 * Update measures its speed; after release Update carries that speed on as a decaying flick.
 * items_ and indices_ run in parallel and must grow, shrink and clear together.
 */
#include "platform/ui/RecyclingList.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/IRecyclingListItem.h"

#include <algorithm>
#include <cmath>

namespace {

// A flick slower than this (list units per second) has stopped.
constexpr qreal kStopSpeed = 1;

} // namespace

RecyclingList::RecyclingList(QQuickItem* parent)
    : Component(parent)
{}

void RecyclingList::setHorizontal(bool horizontal)
{
    if (horizontal_ == horizontal)
        return;
    horizontal_ = horizontal;
    emit horizontalChanged();
    Layout(true);
}

void RecyclingList::setCount(int count)
{
    count = std::max(0, count);
    if (count_ == count)
        return;
    count_ = count;
    emit countChanged();
    Layout(false);
}

void RecyclingList::setItemTemplate(const QString& resourcePath)
{
    if (itemTemplate_ == resourcePath)
        return;
    itemTemplate_ = resourcePath;
    emit itemTemplateChanged();
    // Items of the old template cannot show the new one's look.
    ClearItems();
    Layout(true);
}

void RecyclingList::setItemExtent(qreal extent)
{
    // At least 1, so Stride() is never zero where Layout divides by it.
    extent = std::max<qreal>(1, extent);
    if (itemExtent_ == extent)
        return;
    itemExtent_ = extent;
    emit itemExtentChanged();
    Layout(false);
}

void RecyclingList::setSpacing(qreal spacing)
{
    spacing = std::max<qreal>(0, spacing);
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    emit spacingChanged();
    Layout(false);
}

void RecyclingList::setDecelerationRate(qreal rate)
{
    rate = std::clamp<qreal>(rate, 0, 1);
    if (decelerationRate_ == rate)
        return;
    decelerationRate_ = rate;
    emit decelerationRateChanged();
}

qreal RecyclingList::MaxPosition() const
{
    // The last entry has no spacing after it: 10 entries of 100 with spacing 10 make 1090, so a
    // window of 400 can scroll to 690. Content shorter than the window gives 0.
    const qreal content = count_ > 0 ? count_ * Stride() - spacing_ : 0;
    return std::max<qreal>(0, content - WindowExtent());
}

void RecyclingList::ScrollTo(qreal position)
{
    velocity_ = 0;
    SetPosition(position);
    // Keeps the jump from being measured as drag speed in the next Update.
    previousPosition_ = position_;
}

void RecyclingList::ScrollToIndex(int index)
{
    ScrollTo(std::max(0, index) * Stride());
}

void RecyclingList::Reload()
{
    SetPosition(position_);
    // SetPosition lays out only if clamping moved the position, and without forcing callbacks, so
    // the full reload is requested here.
    Layout(true);
}

int RecyclingList::IndexOf(const QQuickItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == item)
            return indices_[i];
    }
    return -1;
}

void RecyclingList::OnBeginDrag(PointerEvent& event)
{
    // Measured from where the pointer is now, so a gesture handed over
    // mid-drag (or one that just crossed the drag threshold) does not jump.
    dragging_ = true;
    velocity_ = 0;
    dragStartPoint_ = AxisPoint(event);
    dragStartPosition_ = position_;
    previousPosition_ = position_;
}

void RecyclingList::OnDrag(PointerEvent& event)
{
    if (!dragging_)
        return;
    // Horizontal example: a drag begun at x 300 with position 0 and now at x 250 gives 0 - 250 +
    // 300 = 50, so the content follows the pointer.
    SetPosition(dragStartPosition_ + AxisPoint(event) - dragStartPoint_);
}

void RecyclingList::OnEndDrag(PointerEvent&)
{
    dragging_ = false;
}

void RecyclingList::Awake()
{
    Layout(true);
}

void RecyclingList::Update()
{
    const qreal dt = FrameLoop::Instance().Clock().DeltaTime();
    // The measured speed below divides by dt, so a frame without game time is skipped.
    if (dt <= 0)
        return;
    if (dragging_) {
        // Smoothed over a few frames so one uneven step does not decide the flick.
        const qreal measured = (position_ - previousPosition_) / dt;
        // At 60 frames a second the factor is about 1/6: from rest, a measured 600 gives 100 after
        // the first frame. The cap at 1 keeps a long frame from overshooting the measured speed.
        velocity_ += (measured - velocity_) * std::min<qreal>(1, dt * 10);
        previousPosition_ = position_;
        return;
    }
    if (velocity_ == 0)
        return;
    SetPosition(position_ + velocity_ * dt);
    // Raising the rate to dt makes the decay independent of the frame rate: 0.135 leaves about
    // 0.967 of the speed after 1/60 second, and 0.135 after a full one.
    velocity_ *= std::pow(decelerationRate_, dt);
    // The ends stop a flick dead.
    if (std::abs(velocity_) < kStopSpeed || position_ <= 0 || position_ >= MaxPosition())
        velocity_ = 0;
    previousPosition_ = position_;
}

void RecyclingList::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    Component::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        Layout(false);
}

qreal RecyclingList::AxisPoint(const PointerEvent& event) const
{
    const QVector2D local = InverseTransformPoint(this, event.WorldPoint());
    // Local y grows upward; later entries lie below (vertical) or to the right.
    return horizontal_ ? -local.x() : local.y();
}

void RecyclingList::SetPosition(qreal position)
{
    position = std::clamp<qreal>(position, 0, MaxPosition());
    if (position == position_)
        return;
    position_ = position;
    emit positionChanged();
    Layout(false);
}

void RecyclingList::Layout(bool reloadAll)
{
    // Properties may be set in any order before the list is awake; Awake then asks for a full
    // layout.
    if (!IsAwake() || itemTemplate_.isEmpty())
        return;
    // A smaller count or extent, or a larger window, may have left the position past the new end.
    const qreal clamped = std::clamp<qreal>(position_, 0, MaxPosition());
    if (clamped != position_) {
        position_ = clamped;
        emit positionChanged();
    }

    // A window of 400 with stride 110 needs ceil(3.64) + 1 = 5 items; the spare covers the case
    // where both the first and last entries are partly visible.
    const int needed = int(std::ceil(WindowExtent() / Stride())) + 1;
    while (int(items_.size()) > needed) {
        delete items_.back();
        items_.pop_back();
        indices_.pop_back();
    }
    while (int(items_.size()) < needed) {
        QString error;
        QQuickItem* item = Scene::Instantiate(itemTemplate_, this, &error);
        if (!item) {
            Log::Error(u"The list item template {0} cannot be built: {1}", itemTemplate_, error);
            return;
        }
        items_.push_back(item);
        // -1 marks the new item as showing nothing yet.
        indices_.push_back(-1);
        reloadAll = true;
    }

    // Entry i always goes to item i % needed: the window's entries are
    // consecutive, so they land on distinct items and a scroll by one entry
    // moves just one item.
    const int first = int(std::floor(position_ / Stride()));
    for (int index = first; index < first + needed; ++index) {
        // With 5 items and first 3, entries 3 to 7 take slots 3, 4, 0, 1, 2. Scrolling on by one
        // brings in entry 8, which takes slot 3, just left by entry 3.
        const size_t slot = size_t(index % needed);
        QQuickItem* item = items_[slot];
        const int shown = index < count_ ? index : -1;
        const bool changed = indices_[slot] != shown;
        // Recorded before the callbacks, so IndexOf already gives the new entry inside them.
        indices_[slot] = shown;
        SetActive(item, shown >= 0);
        if (shown < 0)
            continue;
        // Placed even when the entry is unchanged, since scrolling moves every visible item.
        Place(item, shown);
        if (!changed && !reloadAll)
            continue;
        if (auto* callback = dynamic_cast<IRecyclingListItem*>(item))
            callback->Reload(*this, shown);
        emit itemReloaded(item, shown);
    }
}

void RecyclingList::Place(QQuickItem* item, int index)
{
    // Negative for an entry partly scrolled out: at position 150 with stride 110, entry 1 sits at
    // -40.
    const qreal offset = index * Stride() - position_;
    if (horizontal_) {
        item->setX(offset);
        item->setY(0);
    } else {
        item->setX(0);
        item->setY(offset);
    }
}

void RecyclingList::ClearItems()
{
    for (QQuickItem* item : items_)
        delete item;
    items_.clear();
    indices_.clear();
}
