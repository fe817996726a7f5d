#pragma once

#include "platform/component/Component.h"

// Throws a test exception from its frame callback every 61 frames, the first
// in its first frame, so crash reporting receives handled exceptions.
class CrashReportTester : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Frames left before the next exception.
    int Countdown() const { return countdown_; }

protected:
    void Start() override { countdown_ = 0; }
    void Update() override;

private:
    int countdown_ = 0;
};
