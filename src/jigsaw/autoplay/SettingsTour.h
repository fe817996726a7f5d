#pragma once

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/routine/Routine.h"

#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <functional>

class BaseView;
class QQuickItem;

// The settings part of the tour, with real taps from the categories screen:
// Settings, the sound settings (the music switch flipped, the next track that
// can be chosen chosen), back, the backgrounds (the next picture chosen), back,
// and Close. Flipping the switch makes two tours in a row try music both ways.
class SettingsTour {
public:
    using GiveUp = std::function<void(const QString&)>;

    SettingsTour(QQuickWindow* window, SyntheticPointer& pointer, GiveUp giveUp);

    // Ends back on the categories screen, or with `ok` false once it gave up.
    Routine Walk(bool& ok);

private:
    Routine VisitSound(const QPointer<BaseView>& settings, bool& ok);
    Routine VisitBackgrounds(const QPointer<BaseView>& settings, bool& ok);
    // Waits until no entry of `view` shows `busyName` any longer.
    Routine WaitForEntries(const QPointer<BaseView>& view, QString busyName);
    // Taps the entry after the chosen one (in list order, wrapping) whose
    // toggle `toggleName` takes a tap; false when there is none.
    Routine ChooseNext(const QPointer<BaseView>& view, QString entryName, QString toggleName, bool& chosen);
    Routine PressBack();
    // Waits until `view` has gone through its disappearance, so the next tap reaches what lies under it.
    Routine WaitUntilClosed(QPointer<BaseView> view);
    Routine WaitForView(const char* className, QPointer<BaseView>& view);
    bool Opened(const QPointer<BaseView>& view, const char* what, bool& ok);
    // The name is taken by value: callers pass temporaries, and a routine
    // outlives the expression that starts it.
    Routine TapOn(const QPointer<BaseView>& view, QString objectName, bool& ok);
    Routine Tap(QQuickItem* item);

    QPointer<QQuickWindow> window_;
    SyntheticPointer& pointer_;
    GiveUp giveUp_;
};
