#include "jigsaw/autoplay/ScreenTour.h"

#include "jigsaw/autoplay/OpenViews.h"
#include "jigsaw/autoplay/SettingsTour.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QQuickItem>

namespace {

// Drops the player makes on each game it visits: enough to change the board, short of solving it.
constexpr int kMovesPerGame = 3;
// Game seconds a screen or a button may take to show up before the tour gives up.
constexpr float kAppearSeconds = 20.0f;
// Game seconds a category's pictures may take to download (frames come at the real rate meanwhile).
constexpr float kDownloadSeconds = 30.0f;
// Between a screen's arrival and the tap, as a player looks before tapping.
constexpr float kLookSeconds = 0.3f;
constexpr float kPollSeconds = 0.1f;

QString NameShown(const QQuickItem* entry)
{
    const auto* label = entry->findChild<QQuickItem*>(QStringLiteral("NameLabel"));
    return label ? label->property("text").toString() : QString();
}

bool IsArriving(BaseView* view)
{
    const ViewBuilderPtr builder = Views::FindBuilder(view);
    return builder && builder->adding.IsRunning();
}

} // namespace

ScreenTour::ScreenTour(QQuickWindow* window, AutoPlayer::Mode mode, QString category, Action onDone, Action onGaveUp)
    : window_(window)
    , mode_(mode)
    , category_(std::move(category))
    , onDone_(std::move(onDone))
    , onGaveUp_(std::move(onGaveUp))
{
    pointer_.emplace(window);
    walk_ = FrameLoop::Instance().Routines().Start(nullptr, Walk());
}

ScreenTour::~ScreenTour()
{
    FrameLoop::Instance().Routines().Stop(walk_);
}

void ScreenTour::GiveUp(const QString& what)
{
    Log::Error(u"Tour gives up: {0}", what);
    if (onGaveUp_)
        onGaveUp_();
}

Routine ScreenTour::Walk()
{
    // The boot opens the first-run game or the categories screen.
    bool inGame = false;
    bool home = false;
    for (float waited = 0; !inGame && !home && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
        inGame = OpenViews::Find(window_->contentItem(), "JigsawView") != nullptr;
        home = OpenViews::Find(window_->contentItem(), "CategoriesView") != nullptr;
    }
    if (!inGame && !home) {
        GiveUp(QStringLiteral("the game opened neither a play screen nor the categories screen"));
        co_return;
    }
    bool ok = true;
    if (inGame) {
        Log::Info(u"Tour starts on the first-run game");
        Routine play = PlayAndLeave(ok);
        co_await play;
        if (!ok)
            co_return;
    }
    SettingsTour settings(window_, *pointer_, [this](const QString& what) { GiveUp(what); });
    Routine visitSettings = settings.Walk(ok);
    co_await visitSettings;
    if (!ok)
        co_return;
    Routine visit = VisitCategory(ok);
    co_await visit;
    if (!ok)
        co_return;
    Log::Info(u"Tour is back home");
    if (onDone_)
        onDone_();
}

Routine ScreenTour::WaitForView(const char* className, QPointer<BaseView>& view)
{
    for (float waited = 0; waited < kAppearSeconds; waited += kPollSeconds) {
        view = OpenViews::Find(window_->contentItem(), className);
        if (view && !IsArriving(view)) {
            const WaitSeconds look(kLookSeconds);
            co_await look;
            if (view)
                co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    view = nullptr;
}

bool ScreenTour::Opened(const QPointer<BaseView>& view, const char* what, bool& ok)
{
    ok = view != nullptr;
    if (!ok)
        GiveUp(QStringLiteral("the %1 did not open").arg(QLatin1String(what)));
    return ok;
}

Routine ScreenTour::TapOn(const QPointer<BaseView>& view, QString objectName, bool& ok)
{
    ok = false;
    for (float waited = 0; waited < kAppearSeconds && view; waited += kPollSeconds) {
        if (QQuickItem* item = OpenViews::FindTappable(view, objectName)) {
            Log::Info(u"Tour taps {0}", objectName);
            Routine tap = Tap(item);
            co_await tap;
            ok = true;
            co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    GiveUp(QStringLiteral("no %1 to tap").arg(objectName));
}

Routine ScreenTour::Tap(QQuickItem* item)
{
    const QVector2D centre = WorldPosition(item);
    pointer_->Press(centre);
    const NextFrame pressed;
    co_await pressed;
    pointer_->Release(centre);
    const NextFrame released;
    co_await released;
}

QQuickItem* ScreenTour::FindCategoryEntry() const
{
    BaseView* home = OpenViews::Find(window_->contentItem(), "CategoriesView");
    if (!home)
        return nullptr;
    if (category_.isEmpty()) {
        QQuickItem* first = OpenViews::FindTappable(home, QStringLiteral("CategoryButton"));
        return first ? first->parentItem() : nullptr;
    }
    for (QQuickItem* entry : home->findChildren<QQuickItem*>(QStringLiteral("CategoryItem"))) {
        if (NameShown(entry) == category_ && OpenViews::FindTappable(entry, QStringLiteral("CategoryButton")))
            return entry;
    }
    return nullptr;
}

Routine ScreenTour::VisitCategory(bool& ok)
{
    QPointer<BaseView> home;
    Routine arrive = WaitForView("CategoriesView", home);
    co_await arrive;
    QPointer<QQuickItem> entry;
    for (float waited = 0; home && !entry && waited < kAppearSeconds; waited += kPollSeconds) {
        entry = FindCategoryEntry();
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // An entry shows its download controls only once it has faded in.
    for (float waited = 0; entry && entry->opacity() < 1 && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    const WaitSeconds look(kLookSeconds);
    co_await look;
    if (!entry) {
        ok = false;
        GiveUp(category_.isEmpty() ? QStringLiteral("no category on the categories screen")
                                   : QStringLiteral("no category %1 on the categories screen").arg(category_));
        co_return;
    }
    const QString name = NameShown(entry);
    Log::Info(u"Tour visits the category {0}", name);
    if (OpenViews::FindTappable(entry, QStringLiteral("DownloadButton"))) {
        Routine download = Download(entry, ok);
        co_await download;
        if (!ok)
            co_return;
    }
    QQuickItem* button = entry ? OpenViews::FindTappable(entry, QStringLiteral("CategoryButton")) : nullptr;
    if (!button) {
        ok = false;
        GiveUp(QStringLiteral("the category %1 cannot be tapped").arg(name));
        co_return;
    }
    Log::Info(u"Tour taps CategoryButton of {0}", name);
    Routine openCategory = Tap(button);
    co_await openCategory;

    QPointer<BaseView> category;
    Routine opened = WaitForView("CategoryView", category);
    co_await opened;
    if (!Opened(category, "category screen", ok))
        co_return;
    Routine progress = LookAtProgress(category);
    co_await progress;
    Routine puzzle = TapOn(category, QStringLiteral("PuzzleButton"), ok);
    co_await puzzle;
    if (!ok)
        co_return;

    QPointer<BaseView> dialog;
    Routine asked = WaitForView("NewGameDialog", dialog);
    co_await asked;
    if (!Opened(dialog, "new game dialog", ok))
        co_return;
    const auto* resume = dialog->findChild<QQuickItem*>(QStringLiteral("ResumePart"));
    if (resume && resume->isVisible()) {
        Log::Info(u"Tour finds a saved game to resume");
    } else {
        Routine pattern = TapOn(dialog, QStringLiteral("PatternToggle"), ok);
        co_await pattern;
        if (!ok)
            co_return;
    }
    Routine play = TapOn(dialog, QStringLiteral("PlayButton"), ok);
    co_await play;
    if (!ok)
        co_return;
    Routine game = PlayAndLeave(ok);
    co_await game;
}

Routine ScreenTour::LookAtProgress(const QPointer<BaseView>& category)
{
    QPointer<QQuickItem> entry;
    for (float waited = 0; category && !entry && waited < kAppearSeconds; waited += kPollSeconds) {
        if (QQuickItem* button = OpenViews::FindTappable(category, QStringLiteral("PuzzleButton")))
            entry = button->parentItem();
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    const QPointer<QObject> progress = entry ? entry->findChild<QObject*>(QStringLiteral("Progress")) : nullptr;
    if (!progress)
        co_return;
    // The bar fills smoothly up to the puzzle's progress: read it once it rests.
    float shown = -1;
    for (float waited = 0; progress && waited < kAppearSeconds; waited += kPollSeconds) {
        const float now = progress->property("fillAmount").toFloat();
        if (now == shown)
            break;
        shown = now;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    Log::Info(u"Tour sees the first puzzle at {0}%", qRound(100 * shown));
}

Routine ScreenTour::Download(QQuickItem* entry, bool& ok)
{
    const QPointer<QQuickItem> watched = entry;
    Log::Info(u"Tour taps DownloadButton");
    Routine tap = Tap(OpenViews::FindTappable(entry, QStringLiteral("DownloadButton")));
    co_await tap;
    // The download controls step aside once every picture is there.
    auto* group = entry->findChild<QQuickItem*>(QStringLiteral("DownloadGroup"));
    const QPointer<QQuickItem> controls = group;
    for (float waited = 0; waited < kDownloadSeconds; waited += kPollSeconds) {
        if (!watched || !controls) {
            ok = false;
            GiveUp(QStringLiteral("the category left the screen during its download"));
            co_return;
        }
        if (!Interactable(controls)) {
            Log::Info(u"Tour sees the download finished");
            ok = true;
            co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    auto* progress = controls->findChild<QObject*>(QStringLiteral("DownloadProgress"));
    ok = false;
    GiveUp(QStringLiteral("the download did not finish; it stays at %1%")
               .arg(qRound(100 * (progress ? progress->property("fillAmount").toFloat() : 0.0f))));
}

Routine ScreenTour::PlayAndLeave(bool& ok)
{
    QPointer<BaseView> screen;
    Routine arrive = WaitForView("JigsawView", screen);
    co_await arrive;
    auto* view = qobject_cast<JigsawView*>(screen.data());
    if (!view) {
        ok = false;
        GiveUp(QStringLiteral("the play screen did not open"));
        co_return;
    }
    const QPointer<AutoPlayer> player = AutoPlayer::Attach(view, mode_);
    player->maxDrops = kMovesPerGame;
    player->leaveResult = false;
    const WaitUntil played([&player] { return !player || player->IsDone(); });
    co_await played;
    if (!player || player->GaveUp()) {
        ok = false;
        GiveUp(QStringLiteral("the player could not move"));
        co_return;
    }
    Log::Info(u"Tour leaves the game after {0} moves", player->Drops());
    Routine menu = TapOn(screen, QStringLiteral("MenuButton"), ok);
    co_await menu;
    if (!ok)
        co_return;
    QPointer<BaseView> menuView;
    Routine opened = WaitForView("MenuInGame", menuView);
    co_await opened;
    if (!Opened(menuView, "in-game menu", ok))
        co_return;
    Routine home = TapOn(menuView, QStringLiteral("HomeButton"), ok);
    co_await home;
    if (!ok)
        co_return;
    QPointer<BaseView> categories;
    Routine back = WaitForView("CategoriesView", categories);
    co_await back;
    ok = categories != nullptr;
    if (!ok)
        GiveUp(QStringLiteral("the categories screen did not come back"));
}
