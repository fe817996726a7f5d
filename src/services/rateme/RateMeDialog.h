#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

// The dialog that asks a player who enjoys the game to rate it in the store.
// Its texts and buttons are the template's. Slides in from the left, out to
// the right, and closes on the back key.
class RateMeDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Meridian.RateMeDialog";

    using BaseView::BaseView;

    // Opens the store page; the player counts as having rated only when it opened.
    Q_INVOKABLE void OnClickRate();

    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;
};
