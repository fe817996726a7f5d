#pragma once

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "jigsaw/autoplay/TourSteps.h"
#include "platform/routine/Routine.h"

#include <QPointer>
#include <QQuickWindow>
#include <QString>

class BaseView;

// The settings part of the tour, with real taps from the categories screen:
// Settings, the sound settings (the music switch flipped, the next track that
// can be chosen chosen), back, the backgrounds (the next picture chosen), back,
// and Close. Flipping the switch makes two tours in a row try music both ways.
class SettingsTour {
public:
    using GiveUp = TourSteps::GiveUpAction;

    SettingsTour(QQuickWindow* window, SyntheticPointer& pointer, GiveUp giveUp);

    // Ends back on the categories screen, or with `ok` false once it gave up.
    Routine Walk(bool& ok);

private:
    Routine VisitSound(QPointer<BaseView> settings, bool& ok);
    Routine VisitBackgrounds(QPointer<BaseView> settings, bool& ok);
    // Waits until no entry of `view` shows `busyName` any longer.
    Routine WaitForEntries(QPointer<BaseView> view, QString busyName);
    // Taps the entry after the chosen one (in list order, wrapping) whose
    // toggle `toggleName` takes a tap; gives up saying `nothing` when there is none.
    Routine ChooseNext(QPointer<BaseView> view, QString entryName, QString toggleName, QString nothing, bool& ok);
    // Leaves `dialog` by back and waits for the settings, giving up saying that `what` did not open.
    Routine BackToSettings(QPointer<BaseView> dialog, const char* what, bool& ok);

    TourSteps steps_;
};
