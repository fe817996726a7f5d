/*
 * Loops a hand through an upward pull over the tray's first piece until a piece leaves the tray.
 * ShowOnFirstGame checks the conditions, stores the hand's starting y and shows the item; Update
 * then follows the piece and advances the loop. OnPieceTakenOut hides the hint and marks the pull
 * as seen.
 */
#include "jigsaw/hint/PullHint.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/TutorialData.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/loop/FrameLoop.h"

#include <algorithm>
#include <cmath>

void PullHint::ShowOnFirstGame(const JigsawArgument& argument)
{
    const TutorialData* tutorial = Database::Find<TutorialData>();
    // FollowFirstSlot and AnimateHand use the tray and the hand without checking them again, so
    // both must pass here.
    if (!argument.firstRun || !tutorial || tutorial->pulled || !sortedZone_ || !hand_
        || sortedZone_->PieceViews().empty())
        return;
    handStartY_ = float(hand_->y());
    elapsed_ = 0;
    pulled_ = connect(sortedZone_, &SortedZone::pieceTakenOut, this, &PullHint::OnPieceTakenOut);
    // Placed and posed before it is shown, so no stale position is drawn.
    FollowFirstSlot();
    AnimateHand();
    setVisible(true);
}

void PullHint::Update()
{
    elapsed_ += FrameLoop::Instance().Clock().DeltaTime();
    FollowFirstSlot();
    AnimateHand();
}

void PullHint::OnPieceTakenOut()
{
    disconnect(pulled_);
    setVisible(false);
    // ShowOnFirstGame reads its start from the hand's y, so the offset of an unfinished pull must
    // not remain.
    hand_->setY(handStartY_);
    if (TutorialData* tutorial = Database::Find<TutorialData>())
        tutorial->MarkPulled();
}

void PullHint::FollowFirstSlot()
{
    // The first piece scrolls with the tray; while it is out of view the hand waits unseen.
    const SortedZoneSlot* slot = sortedZone_->FindSlot(sortedZone_->FindPieceView(0));
    hand_->setVisible(slot != nullptr);
    if (!slot || !parentItem())
        return;
    const QPointF centre = slot->mapToItem(parentItem(), QPointF(slot->width() / 2, slot->height() / 2));
    setPosition(centre - QPointF(width() / 2, height() / 2));
}

void PullHint::AnimateHand()
{
    const float cycle = pullTime_ + restTime_;
    // With a pull of 1 s and a rest of 0.5 s, 1.7 s elapsed gives t = 0.2, early in the second
    // pull; 1.2 s falls in the rest, where progress is capped at 1.
    const float t = cycle > 0 ? std::fmod(elapsed_, cycle) : 0.0f;
    const float progress = pullTime_ > 0 ? std::min(t / pullTime_, 1.0f) : 1.0f;
    // Eased in and out, as a finger starts and stops; gone during the pause, so each pull starts afresh.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    hand_->setY(handStartY_ - pullDistance_ * eased);
    hand_->setOpacity(progress < 1.0f ? 1.0 : 0.0);
}
