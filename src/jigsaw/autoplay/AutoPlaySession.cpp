#include "jigsaw/autoplay/AutoPlaySession.h"

#include "jigsaw/view/JigsawView.h"
#include "views/core/Views.h"

namespace {

// Looked for a few times a second: a play screen takes longer than that to appear.
constexpr int kLookMs = 100;
// From the last drop to the moment the completion dissolve has brought the
// whole picture back and the shine has not yet swept over it (shipped timings).
constexpr int kSettleMs = 2300;

} // namespace

AutoPlaySession::AutoPlaySession(
    AutoPlayer::Mode mode, Action onSolved, Action onLeft, Action onGaveUp, QObject* parent)
    : QObject(parent)
    , mode_(mode)
    , onSolved_(std::move(onSolved))
    , onLeft_(std::move(onLeft))
    , onGaveUp_(std::move(onGaveUp))
{
    connect(&timer_, &QTimer::timeout, this, &AutoPlaySession::Look);
    timer_.start(kLookMs);
}

void AutoPlaySession::Look()
{
    if (!player_ && solved_) {
        // The finished game's screen has closed, and its player with it.
        solved_ = false;
        if (onLeft_)
            onLeft_();
    }
    if (!player_) {
        const ViewBuilderPtr builder = Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName));
        auto* view = builder ? qobject_cast<JigsawView*>(builder->view.data()) : nullptr;
        if (!view || view->findChild<AutoPlayer*>(QString(), Qt::FindDirectChildrenOnly))
            return;
        player_ = AutoPlayer::Attach(view, mode_);
        solved_ = false;
        settleMs_ = 0;
        return;
    }
    if (player_->GaveUp()) {
        // Told once: the player stays on its screen, so no other is put there.
        player_.clear();
        if (onGaveUp_)
            onGaveUp_();
        return;
    }
    if (player_->IsSolved() && !solved_) {
        settleMs_ += kLookMs;
        if (settleMs_ >= kSettleMs) {
            solved_ = true;
            if (onSolved_)
                onSolved_();
        }
    }
    if (player_->IsDone() && solved_) {
        player_.clear();
        solved_ = false;
        if (onLeft_)
            onLeft_();
    }
}
