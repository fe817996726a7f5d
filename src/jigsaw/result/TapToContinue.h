#pragma once

#include "platform/tween/Tween.h"
#include "views/core/BaseView.h"

#include <QString>

// A full-screen prompt over a finished game. Its label pulses and counts the
// seconds left; the view closes itself when the count runs out. A tap closes
// it too, through the control its template puts over the whole screen.
class TapToContinue : public BaseView {
    Q_OBJECT
    QML_ELEMENT
    // A text item.
    Q_PROPERTY(QQuickItem* label MEMBER label_ FINAL)
    Q_PROPERTY(float timeFade MEMBER timeFade_ FINAL)
    Q_PROPERTY(float timeDelay MEMBER timeDelay_ FINAL)
    // 0 restart, 1 yoyo.
    Q_PROPERTY(int loopType READ loopTypeValue WRITE setLoopTypeValue FINAL)
    Q_PROPERTY(float autoContinue MEMBER autoContinue_ FINAL)
    // A format with {0} for the whole seconds left.
    Q_PROPERTY(QString message MEMBER message_ FINAL)

public:
    static constexpr const char* kViewName = "Games.TapToContinue";

    using BaseView::BaseView;

    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    // Counts real seconds down from autoContinue and closes the view when
    // fewer than one whole second remains.
    Routine AutoContinue();

    int loopTypeValue() const { return int(loopType_); }
    void setLoopTypeValue(int value) { loopType_ = LoopType(value); }

protected:
    void Start() override;

private:
    QQuickItem* label_ = nullptr;
    float timeFade_ = 0.0f; // seconds of one pulse of the label
    float timeDelay_ = 0.0f; // seconds before the pulsing begins
    LoopType loopType_ = LoopType::Restart;
    float autoContinue_ = 20.0f; // seconds before the view closes itself
    QString message_;
};
