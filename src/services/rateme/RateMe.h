#pragma once

#include "platform/routine/Routine.h"
#include "views/core/ViewBuilder.h"

#include <functional>

// The rate-me prompt: its decisions and links over the records in the
// database, and the dialogs that ask the player.
class RateMe {
public:
    using Action = std::function<void()>;

    // Whether the prompt should appear now; false when a record is missing.
    static bool ShouldAppear();
    // Asks whether the player enjoys the game, then opens the rate dialog or
    // the feedback dialog by the answer, stores that the prompt appeared at
    // this version once the question has gone, and ends when the dialog that
    // followed it has gone too.
    static Routine Appear();

    // The question, with a red "no" button before a blue "yes" button, each
    // running its action once the dialog has gone; no close button, so the
    // back key leaves it open. Nothing when the texts cannot be found.
    static ViewBuilderPtr ShowEnjoyDialog(Action actionNoGreat, Action actionGreat);
    // The offer to write to the developers: "no thanks" does nothing, the blue
    // button opens the feedback mail. Nothing when the texts cannot be found.
    static ViewBuilderPtr FeedbackDialog();
    // The dialog that offers the store page.
    static ViewBuilderPtr RateMeDialog();

    // Opens the feedback mail; whether it opened.
    static bool SendFeedback();
    // Opens the store page; `rated` is set (not saved) only when it opened.
    static bool Rate();
};
