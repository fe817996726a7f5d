#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

// The settings dialog: slides in from the left, out to the right, and closes
// on the back key.
class SettingsDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Meridian.SettingsDialog";

    using BaseView::BaseView;

    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;
};
