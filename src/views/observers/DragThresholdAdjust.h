#pragma once

#include "platform/component/Component.h"
#include "views/core/ViewObserver.h"

#include <QString>

#include <vector>

class DragThresholdAdjustConfig;

// Keeps the pointer drag threshold right for the screen's density and the
// views open now: the most recently opened view with its own threshold
// decides, else the default. Thresholds are configured at 160 dots per inch.
class DragThresholdAdjust : public Component, public ViewObserver {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr float DEFAULT_DPI = 160.0f;

    using Component::Component;
    ~DragThresholdAdjust() override;

    void OnAddView(ViewBuilder& builder) override;
    void OnRemoveView(ViewBuilder& builder) override;

    // The open views that have their own threshold, in the order they were added.
    const std::vector<QString>& StackViews() const { return stackViews_; }
    // Found in the database on every use.
    static DragThresholdAdjustConfig* Config();

protected:
    void Start() override;

private:
    void Adjust();

    std::vector<QString> stackViews_;
};
