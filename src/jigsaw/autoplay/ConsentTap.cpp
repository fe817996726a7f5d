/*
 * Runs one routine for the object's lifetime: it starts in the constructor and is stopped in the
 * destructor. The routine polls the database record for consent and the view builders for a
 * consent screen that takes taps. A screen that still takes taps after a short pause gets one
 * press and release at the accept button's centre. The routine ends after that tap, when the
 * record holds consent, when the button can't be found, or when the polling time is used up.
 */
#include "jigsaw/autoplay/ConsentTap.h"

#include "database/records/Database.h"
#include "jigsaw/autoplay/OpenViews.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "services/consent/GDPRData.h"
#include "services/consent/GDPRView.h"
#include "views/core/Views.h"

#include <QQuickItem>

namespace {

// Game seconds from the start within which the boot asks, if it asks at all.
constexpr float kAskedWithinSeconds = 20.0f;
// Between the screen's arrival and the tap, as a player reads before tapping.
constexpr float kReadSeconds = 0.3f;
constexpr float kPollSeconds = 0.1f;

bool Given()
{
    const GDPRData* data = Database::Find<GDPRData>();
    return data && data->accepted;
}

// The consent screen once it has appeared and takes taps; nothing otherwise.
GDPRView* Shown()
{
    const ViewBuilderPtr builder = Views::FindBuilder(QString::fromUtf8(GDPRView::kViewName));
    auto* view = builder ? qobject_cast<GDPRView*>(builder->view.data()) : nullptr;
    if (!view || builder->adding.IsRunning() || !BlocksRaycasts(view) || !Interactable(view))
        return nullptr;
    return view;
}

} // namespace

ConsentTap::ConsentTap(QQuickWindow* window)
    : pointer_(window)
{
    watch_ = FrameLoop::Instance().Routines().Start(nullptr, Watch());
}

ConsentTap::~ConsentTap()
{
    FrameLoop::Instance().Routines().Stop(watch_);
}

Routine ConsentTap::Watch()
{
    // Only the poll waits count towards the limit, so there are about 200 looks at 0.1 seconds
    // each; reading pauses come on top.
    for (float waited = 0; waited < kAskedWithinSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
        if (Given())
            co_return;
        if (!Shown())
            continue;
        const WaitSeconds read(kReadSeconds);
        co_await read;
        // Looked up again because the screen may have gone or stopped taking taps during the
        // pause.
        GDPRView* view = Shown();
        if (!view)
            continue;
        QQuickItem* accept = OpenViews::FindTappable(view, QStringLiteral("AcceptButton"));
        if (!accept) {
            Log::Error(u"Autoplay finds no AcceptButton to tap on the consent screen");
            co_return;
        }
        Log::Info(u"Autoplay taps AcceptButton on the consent screen");
        const QVector2D centre = WorldPosition(accept);
        pointer_.Press(centre);
        const NextFrame pressed;
        co_await pressed;
        pointer_.Release(centre);
        co_return;
    }
}
