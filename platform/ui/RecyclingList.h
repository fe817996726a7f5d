#pragma once

#include "platform/component/Component.h"
#include "platform/input/PointerHandlers.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

// A scroll list that keeps only the item objects covering its window (plus
// one spare), built from `itemTemplate` and reused as the content scrolls.
// Each item is called back with the entry it now shows (IRecyclingListItem
// on its root, and itemReloaded for QML); items standing for no entry are
// inactive. Entries run from the top (vertical) or the left (horizontal),
// each `itemExtent` long along the scroll axis with `spacing` between them.
// It scrolls by drag and flick through the game's pointer input; items
// without drag handlers of their own leave the drag to it, and a drag handed
// to it mid-gesture scrolls from the pointer's position at the hand-over.
class RecyclingList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY horizontalChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(QString itemTemplate READ itemTemplate WRITE setItemTemplate NOTIFY itemTemplateChanged)
    Q_PROPERTY(qreal itemExtent READ itemExtent WRITE setItemExtent NOTIFY itemExtentChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal decelerationRate READ decelerationRate WRITE setDecelerationRate NOTIFY decelerationRateChanged)
    Q_PROPERTY(qreal position READ position WRITE ScrollTo NOTIFY positionChanged)

public:
    explicit RecyclingList(QQuickItem* parent = nullptr);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal);
    int count() const { return count_; }
    void setCount(int count);
    QString itemTemplate() const { return itemTemplate_; }
    void setItemTemplate(const QString& resourcePath);
    qreal itemExtent() const { return itemExtent_; }
    void setItemExtent(qreal extent);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    // The share of the flick speed left after one second; 0.135 by default.
    qreal decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(qreal rate);

    // How far the content has scrolled from its start, in the list's units (0 .. MaxPosition()).
    qreal position() const { return position_; }
    qreal MaxPosition() const;
    // The flick speed in list units per second (positive: towards later entries).
    qreal Velocity() const { return velocity_; }

    // Scrolls to `position` (clamped) and stops any flick.
    Q_INVOKABLE void ScrollTo(qreal position);
    // Scrolls so entry `index` starts at the window's start (as far as the end allows).
    Q_INVOKABLE void ScrollToIndex(int index);
    // Recomputes the items for the current count and calls every live item again.
    Q_INVOKABLE void Reload();

    // The live item objects, active or not, in no particular order.
    const std::vector<QQuickItem*>& Items() const { return items_; }
    // The entry an item shows; -1 for an inactive item or one not of this list.
    int IndexOf(const QQuickItem* item) const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

signals:
    void horizontalChanged();
    void countChanged();
    void itemTemplateChanged();
    void itemExtentChanged();
    void spacingChanged();
    void decelerationRateChanged();
    void positionChanged();
    // An item now shows entry `index` (also sent on every Reload).
    void itemReloaded(QQuickItem* item, int index);

protected:
    void Awake() override;
    void Update() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    qreal Stride() const { return itemExtent_ + spacing_; }
    qreal WindowExtent() const { return horizontal_ ? width() : height(); }
    // The pointer's place along the scroll axis in list units, growing towards later entries.
    qreal AxisPoint(const PointerEvent& event) const;
    void SetPosition(qreal position);
    // Builds or drops items to cover the window, gives each its entry and places it;
    // `reloadAll` calls every item again even when its entry did not change.
    void Layout(bool reloadAll);
    void Place(QQuickItem* item, int index);
    void ClearItems();

    bool horizontal_ = false;
    int count_ = 0;
    QString itemTemplate_;
    qreal itemExtent_ = 100;
    qreal spacing_ = 0;
    qreal decelerationRate_ = 0.135;

    qreal position_ = 0;
    qreal velocity_ = 0;
    qreal previousPosition_ = 0;
    bool dragging_ = false;
    qreal dragStartPoint_ = 0;
    qreal dragStartPosition_ = 0;

    std::vector<QQuickItem*> items_;
    // The entry each item of items_ shows, -1 for none.
    std::vector<int> indices_;
};
