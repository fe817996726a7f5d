#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>
#include <QString>

#include <functional>

class SpriteImage;

// A house ad over the whole screen: its picture and text, over a layer that
// takes every touch meant for the views below. An interstitial's close
// control appears once its countdown has run out; a rewarded ad can be
// closed at any time, and earns its reward only when its countdown ran out.
// The back key closes it only when its close control could.
class HouseAdView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpriteImage* picture MEMBER picture_ FINAL)
    Q_PROPERTY(QQuickItem* label MEMBER label_ FINAL)
    Q_PROPERTY(QQuickItem* countdownLabel MEMBER countdownLabel_ FINAL)
    Q_PROPERTY(QQuickItem* closeButton MEMBER closeButton_ FINAL)
    // Seconds of game time before the close control appears, or the reward is earned.
    Q_PROPERTY(float countdown MEMBER countdown_ FINAL)
    // Formats with {0} for the whole seconds left.
    Q_PROPERTY(QString closeMessage MEMBER closeMessage_ FINAL)
    Q_PROPERTY(QString rewardMessage MEMBER rewardMessage_ FINAL)

public:
    static constexpr const char* kViewName = "Meridian.HouseAdView";

    using BaseView::BaseView;

    // Takes the HouseAdArgument; without one, or where an ad may not show, it closes at once.
    void OnAdd(const ViewArgumentPtr& argument) override;
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    Q_INVOKABLE void OnClickClose();
    void OnBackPressed() override;

    bool CanClose() const { return canClose_; }
    bool Watched() const { return watched_; }

private:
    Routine RoutineCountdown();
    Routine RoutineCloseWhenAdded();

    QPointer<SpriteImage> picture_;
    QPointer<QQuickItem> label_;
    QPointer<QQuickItem> countdownLabel_;
    QPointer<QQuickItem> closeButton_;
    float countdown_ = 5.0f;
    QString closeMessage_;
    QString rewardMessage_;
    bool rewarded_ = false;
    bool canClose_ = false;
    bool watched_ = false;
    std::function<void(bool)> finished_;
};
