#include "jigsaw/autoplay/AutoPlaySession.h"

#include "jigsaw/view/JigsawView.h"
#include "platform/loop/FrameLoop.h"
#include "views/core/Views.h"

#include <QPointer>

namespace {

// From the last drop to the moment the completion dissolve has brought the
// whole picture back and the shine has not yet swept over it (shipped timings).
constexpr float kSettleSeconds = 2.3f;

// The open play screen when no scripted player is on it yet.
JigsawView* PlayScreenWithoutPlayer()
{
    const ViewBuilderPtr builder = Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName));
    auto* view = builder ? qobject_cast<JigsawView*>(builder->view.data()) : nullptr;
    if (!view || view->findChild<AutoPlayer*>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return view;
}

} // namespace

AutoPlaySession::AutoPlaySession(AutoPlayer::Mode mode, Action onSolved, Action onLeft, Action onGaveUp)
    : mode_(mode)
    , onSolved_(std::move(onSolved))
    , onLeft_(std::move(onLeft))
    , onGaveUp_(std::move(onGaveUp))
{
    watch_ = FrameLoop::Instance().Routines().Start(nullptr, Watch());
}

AutoPlaySession::~AutoPlaySession()
{
    FrameLoop::Instance().Routines().Stop(watch_);
}

Routine AutoPlaySession::Watch()
{
    while (true) {
        JigsawView* view = nullptr;
        const WaitUntil opened([&view] { return (view = PlayScreenWithoutPlayer()) != nullptr; });
        co_await opened;
        const QPointer<AutoPlayer> player = AutoPlayer::Attach(view, mode_);
        const WaitUntil solvedOrGone([&player] { return !player || player->IsSolved() || player->GaveUp(); });
        co_await solvedOrGone;
        if (!player)
            continue;
        if (player->GaveUp()) {
            // Told once: the player stays on its screen, so no other is put there.
            if (onGaveUp_)
                onGaveUp_();
            const WaitUntil gone([&player] { return !player; });
            co_await gone;
            continue;
        }
        const WaitSeconds settle(kSettleSeconds);
        co_await settle;
        if (!player)
            continue;
        if (onSolved_)
            onSolved_();
        const WaitUntil left([&player] { return !player || player->IsDone(); });
        co_await left;
        if (player && player->GaveUp()) {
            if (onGaveUp_)
                onGaveUp_();
            continue;
        }
        if (onLeft_)
            onLeft_();
    }
}
