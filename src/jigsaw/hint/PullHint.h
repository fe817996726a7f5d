#pragma once

#include "platform/component/Component.h"

class JigsawArgument;
class SortedZone;

// A hand over the tray's first piece that shows the pull up out of the tray,
// on the first-run game only and until the player has pulled a piece out.
// It is drawn, never hit: touches reach the tray beneath. It is hidden (and
// so runs no frame work) whenever it is not teaching.
class PullHint : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/zones/SortedZone.h")
    Q_PROPERTY(SortedZone* sortedZone MEMBER sortedZone_ FINAL)
    // The drawing that moves; its place in the layout is where the pull starts.
    Q_PROPERTY(QQuickItem* hand MEMBER hand_ FINAL)
    // How far up the hand travels, in view units, and the seconds of one pull and of the pause after it.
    Q_PROPERTY(float pullDistance MEMBER pullDistance_ FINAL)
    Q_PROPERTY(float pullTime MEMBER pullTime_ FINAL)
    Q_PROPERTY(float restTime MEMBER restTime_ FINAL)

public:
    using Component::Component;

    // Shows the hint when `argument` is the first-run game and the device has
    // not seen a pull yet; otherwise it stays hidden for this game.
    void ShowOnFirstGame(const JigsawArgument& argument);
    bool IsShowing() const { return isVisible(); }

protected:
    void Update() override;

private:
    void OnPieceTakenOut();
    void FollowFirstSlot();
    void AnimateHand();

    SortedZone* sortedZone_ = nullptr;
    QQuickItem* hand_ = nullptr;
    float pullDistance_ = 0;
    float pullTime_ = 1;
    float restTime_ = 0;
    float handStartY_ = 0;
    float elapsed_ = 0;
    QMetaObject::Connection pulled_;
};
