#pragma once

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/routine/Routine.h"

#include <QPointer>
#include <QQuickWindow>

// The scripted player's answer to the consent screen of a first start: once
// the screen has appeared and takes taps, a real tap on its accept button. It
// looks only while consent may still be asked: until it has tapped, until the
// record holds consent, or for the time a boot takes to reach the question.
class ConsentTap {
public:
    explicit ConsentTap(QQuickWindow* window);
    ~ConsentTap();

private:
    Routine Watch();

    SyntheticPointer pointer_;
    RoutineHandle watch_;
};
