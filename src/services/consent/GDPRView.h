#pragma once

#include "views/core/BaseView.h"

// The consent screen shown before first use: its layout carries the text and
// the control that closes it. It slides in from the left and out to the right,
// and leaves the back key alone.
class GDPRView : public BaseView {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Meridian.GDPRView";

    using BaseView::BaseView;

    void OnAdd(const ViewArgumentPtr& argument) override;
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
};
