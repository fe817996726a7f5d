/*
 * Walks through the game's screens in a fixed order by tapping their controls: a first-run game if
 * one opens, the settings, the player's pictures, a category with its game, and the debug console
 * where there is one. Walk() awaits one leg after another, and each leg reports through a shared
 * `ok` reference; the first false ends the tour. Opened views pass between the routines as
 * QPointers, because a view can be destroyed while a routine waits. The legs share one pointer, so
 * they must run one after the other and never side by side.
 */
#include "jigsaw/autoplay/ScreenTour.h"

#include "catalogue/config/MyPicturesConfig.h"
#include "jigsaw/autoplay/OpenViews.h"
#include "jigsaw/autoplay/SettingsTour.h"
#include "jigsaw/autoplay/ZoomFraming.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/debug/DebugConsole.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QQuickItem>

using OpenViews::TextOf;
using TourTiming::kAppearSeconds;
using TourTiming::kLookSeconds;
using TourTiming::kPollSeconds;

namespace {

// Drops the player makes on each game it visits: enough to change the board, short of solving it.
constexpr int kMovesPerGame = 3;
// Game seconds a category's pictures may take to download (frames come at the real rate meanwhile).
constexpr float kDownloadSeconds = 30.0f;
// Found by its name as it opens, before it takes taps: the best before shows only then.
const QString kResultViewName = QStringLiteral("Games.ResultView");
// Game seconds from the last piece to the next-action bar: the effects, the
// result screen's counting, and the prompts that close by themselves at the latest.
constexpr float kCompletionSeconds = 90.0f;
// Game seconds the console's long press is held at most (it opens after about one).
constexpr float kLongPressSeconds = 3.0f;

QString NameShown(const QQuickItem* entry)
{
    return TextOf(entry, "NameLabel");
}

// The console's controls, looked up through the scene's items where its
// repeaters place them; only one that the window shows counts.
QQuickItem* ShownInWindow(const QString& name)
{
    QQuickItem* item = Scene::FindObject(name);
    if (!item || !item->isVisible() || !item->isEnabled() || !item->window())
        return nullptr;
    // An item scrolled out of the window still counts as visible in Qt, so its rectangle is mapped
    // to the scene and its centre must lie inside the window. An item partly cut off passes as
    // long as its centre is in.
    const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF window(0, 0, item->window()->width(), item->window()->height());
    return !onScreen.isEmpty() && window.contains(onScreen.center()) ? item : nullptr;
}

// The piece count a pattern toggle shows.
QString PiecesShown(const QQuickItem* toggle)
{
    // Takes the first visible descendant whose entire text parses as an integer: "48" counts, "48
    // pieces" doesn't. The result is used for the log only, so a toggle without such a text gives
    // "?" and no failure.
    for (const QQuickItem* item : toggle->findChildren<QQuickItem*>()) {
        const QString text = item->property("text").toString();
        bool number = false;
        text.toInt(&number);
        if (number && item->isVisible())
            return text;
    }
    return QStringLiteral("?");
}

} // namespace

// Failures found by the step helper reach GiveUp() through the callback passed here. The routine
// is started in the body, when all the members it uses have been initialised.
ScreenTour::ScreenTour(
    QQuickWindow* window, AutoPlayer::Mode mode, QString category, bool solve, Action onDone, Action onGaveUp)
    : window_(window)
    , mode_(mode)
    , category_(std::move(category))
    , solve_(solve)
    , onDone_(std::move(onDone))
    , onGaveUp_(std::move(onGaveUp))
    , pointer_(window)
    , steps_(
          window, pointer_, [this](const QString& what) { GiveUp(what); }, TourSteps::TapTiming::OnceDrawn)
{
    walk_ = FrameLoop::Instance().Routines().Start(nullptr, Walk());
}

// The routine works on this object's members, so it must not resume after they are gone.
ScreenTour::~ScreenTour()
{
    FrameLoop::Instance().Routines().Stop(walk_);
}

// Only logs and notifies; it stops nothing. A caller must also set `ok` to false, where it has
// one, and return, or the tour would carry on after reporting failure.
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
    // Find() accepts only views that take input, so a screen that is still covered or fading
    // doesn't end the wait. Whichever of the two is ready first decides where the tour starts.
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
    // Lives in this routine's frame and is passed by reference to every leg, so it stays valid
    // across the awaits.
    bool ok = true;
    // The first-run game is left by its home button, so from here on both starts continue from the
    // categories screen.
    if (inGame) {
        Log::Info(u"Tour starts on the first-run game");
        Routine play = PlayAndLeave(ok);
        co_await play;
        if (!ok)
            co_return;
    }
    SettingsTour settings(window_, pointer_, [this](const QString& what) { GiveUp(what); });
    Routine visitSettings = settings.Walk(ok);
    co_await visitSettings;
    if (!ok)
        co_return;
    Routine mine = VisitMyPictures(ok);
    co_await mine;
    if (!ok)
        co_return;
    Routine visit = VisitCategory(ok);
    co_await visit;
    if (!ok)
        co_return;
    Routine console = AskRateMeFromConsole(ok);
    co_await console;
    if (!ok)
        co_return;
    Log::Info(u"Tour is back home");
    if (onDone_)
        onDone_();
}

// Without a configured name the top-left category is used. Its button is what can be found as
// tappable, but callers need the item around it, which also holds the name label and the download
// controls, hence parentItem(). With a name, the label must match exactly and the entry's button
// must be tappable.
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
    Routine arrive = steps_.WaitForView("CategoriesView", home);
    co_await arrive;
    QPointer<QQuickItem> entry;
    // The list may fill after the screen has opened, so the entry is looked for repeatedly until
    // it turns up or the time is over.
    for (float waited = 0; home && !entry && waited < kAppearSeconds; waited += kPollSeconds) {
        entry = FindCategoryEntry();
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // An entry shows its download controls only once it has faded in.
    Routine fade = FadeIn(entry);
    co_await fade;
    const WaitSeconds look(kLookSeconds);
    co_await look;
    // Checked only after the fade and the pause, because the entry can be destroyed during either;
    // the QPointer is then null, just as if it had never been found.
    if (!entry) {
        ok = false;
        GiveUp(category_.isEmpty() ? QStringLiteral("no category on the categories screen")
                                   : QStringLiteral("no category %1 on the categories screen").arg(category_));
        co_return;
    }
    const QString name = NameShown(entry);
    Log::Info(u"Tour visits the category {0}", name);
    // A tappable download button means the pictures aren't there yet, and the category is opened
    // only once they are. Without the button this step is skipped.
    if (OpenViews::FindTappable(entry, QStringLiteral("DownloadButton"))) {
        Routine download = Download(entry, ok);
        co_await download;
        if (!ok)
            co_return;
    }
    QPointer<BaseView> category;
    Routine opened = OpenEntry(
        entry, name, QStringLiteral("the category ") + name, "CategoryView", "category screen", category, ok);
    co_await opened;
    if (!ok)
        co_return;
    Routine progress = LookAtProgress(category);
    co_await progress;
    QPointer<BaseView> dialog;
    Routine asked
        = steps_.TapToOpen(category, QStringLiteral("PuzzleButton"), "NewGameDialog", "new game dialog", dialog, ok);
    co_await asked;
    if (!ok)
        co_return;
    // A visible resume part means the dialog offers to continue a game, so neither the pattern nor
    // the rotation is touched and the play button is tapped straight away.
    const auto* resume = dialog->findChild<QQuickItem*>(QStringLiteral("ResumePart"));
    if (resume && resume->isVisible()) {
        Log::Info(u"Tour finds a saved game to resume");
    } else {
        Routine pattern = PickFirstPattern(dialog, ok);
        co_await pattern;
        if (!ok)
            co_return;
        // The category's new game is played with its pieces turned.
        Routine rotate = steps_.TapOn(dialog, QStringLiteral("RotateToggle"), ok);
        co_await rotate;
        if (!ok)
            co_return;
    }
    Routine play = steps_.TapOn(dialog, QStringLiteral("PlayButton"), ok);
    co_await play;
    if (!ok)
        co_return;
    // Both routines end on the categories screen when they succeed, which is where Walk() goes on
    // from.
    Routine game = solve_ ? PlayToTheEnd(ok) : PlayAndLeave(ok);
    co_await game;
}

// Requires the entry's whole rectangle to lie inside the list's, not just a tappable button,
// because an entry outside the list's window still passes the visibility checks. With a list from
// y 200 to 1000, an entry from 900 to 1100 isn't returned, and the caller scrolls on.
QQuickItem* ScreenTour::FindShownEntry(BaseView* home, const QString& name) const
{
    auto* list = home->findChild<QQuickItem*>(QStringLiteral("CategoryList"));
    if (!list)
        return nullptr;
    const QRectF window = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    for (QQuickItem* entry : home->findChildren<QQuickItem*>(QStringLiteral("CategoryItem"))) {
        const QRectF onScreen = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
        if (NameShown(entry) == name && window.contains(onScreen)
            && OpenViews::FindTappable(entry, QStringLiteral("CategoryButton")))
            return entry;
    }
    return nullptr;
}

Routine ScreenTour::ScrollCategories(QPointer<BaseView> home)
{
    // The raw pointer is read only before the first await; `from` and `step` keep what the drag
    // needs, so the list may go away during the gesture.
    auto* list = home ? home->findChild<QQuickItem*>(QStringLiteral("CategoryList")) : nullptr;
    if (!list)
        co_return;
    Log::Info(u"Tour scrolls the categories");
    // The drag runs from a quarter of the list's height on one side of its position to a quarter
    // on the other, half the height in all. For a height of 800 it starts at offset -200 and moves
    // 40 per frame for 10 frames, ending at +200.
    const QVector2D from = WorldPosition(list) - QVector2D(0, list->height() / 4);
    constexpr int kSteps = 10;
    const QVector2D step(0, float(list->height()) / 2 / kSteps);
    pointer_.Press(from);
    for (int i = 1; i <= kSteps; ++i) {
        const NextFrame frame;
        co_await frame;
        pointer_.Move(from + step * float(i));
    }
    // The release follows a frame after the last move and at the same point, so the final step is
    // handled as part of the drag.
    const NextFrame last;
    co_await last;
    pointer_.Release(from + step * float(kSteps));
    // The list can keep moving after the release, and the caller compares entry rectangles with
    // the list's as soon as this returns.
    const WaitSeconds settle(1.0f);
    co_await settle;
}

// Returns at once for a null entry, and also returns when the entry is destroyed or the time runs
// out. None of these is reported here, so callers have to check the entry afterwards.
Routine ScreenTour::FadeIn(QPointer<QQuickItem> entry)
{
    for (float waited = 0; entry && entry->opacity() < 1 && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

// The strings are taken by value because the routine runs on after the expression that created
// them. `opened` and `ok` refer to the caller's variables and `className` and `what` are plain
// pointers, so all four must outlive the routine; callers ensure this by awaiting it and passing
// literals. `name` goes to the log, `shownAs` into the failure message.
Routine ScreenTour::OpenEntry(QPointer<QQuickItem> entry, QString name, QString shownAs, const char* className,
    const char* what, QPointer<BaseView>& opened, bool& ok)
{
    QQuickItem* button = entry ? OpenViews::FindTappable(entry, QStringLiteral("CategoryButton")) : nullptr;
    if (!button) {
        ok = false;
        GiveUp(QStringLiteral("%1 cannot be tapped").arg(shownAs));
        co_return;
    }
    Log::Info(u"Tour taps CategoryButton of {0}", name);
    Routine tap = steps_.Tap(button);
    co_await tap;
    Routine open = steps_.WaitForView(className, opened);
    co_await open;
    steps_.Opened(opened, what, ok);
}

Routine ScreenTour::VisitMyPictures(bool& ok)
{
    const MyPicturesConfig* config = MyPicturesConfig::Current();
    const QString name = config ? config->categoryName : QString();
    QPointer<BaseView> home;
    Routine arrive = steps_.WaitForView("CategoriesView", home);
    co_await arrive;
    if (!steps_.Opened(home, "categories screen", ok))
        co_return;
    // The player's pictures come last: the list is scrolled until their entry is all in view.
    QPointer<QQuickItem> entry;
    constexpr int kScrolls = 12;
    // Looks before each scroll, so an entry already in view is left where it is. `scrolls` runs
    // from 0 to 12, which allows at most 13 looks. `home` is tested again each round because the
    // screen may go during a scroll.
    for (int scrolls = 0; home && !entry && scrolls <= kScrolls; ++scrolls) {
        entry = FindShownEntry(home, name);
        if (entry)
            break;
        Routine scroll = ScrollCategories(home);
        co_await scroll;
    }
    if (!entry) {
        ok = false;
        GiveUp(QStringLiteral("no %1 on the categories screen").arg(name));
        co_return;
    }
    Routine fade = FadeIn(entry);
    co_await fade;
    QPointer<BaseView> mine;
    Routine opened = OpenEntry(entry, name, name, "MyPicturesView", "screen of the player's pictures", mine, ok);
    co_await opened;
    if (!ok)
        co_return;
    // The number is only logged; an empty collection is no failure. FindShown() counts shown
    // pictures whether or not they can be tapped.
    Log::Info(u"Tour sees {0} of the player's pictures",
        int(OpenViews::FindShown(mine, QStringLiteral("PuzzleButton")).size()));
    Routine back = steps_.TapOn(mine, QStringLiteral("BackButton"), ok);
    co_await back;
}

Routine ScreenTour::PickFirstPattern(QPointer<BaseView> dialog, bool& ok)
{
    // The row places its toggles over a few frames: the first is known once they rest.
    QPointer<QQuickItem> first;
    QPointF placed(-1, -1);
    // Ends when two passes in a row find the same toggle at the same place. For example, a toggle
    // seen at (40, 300), then at (20, 300), then again at (20, 300) is accepted on the third pass.
    // An empty row resets both remembered values, so toggles that appear later start the
    // comparison afresh.
    for (float waited = 0; dialog && waited < kAppearSeconds; waited += kPollSeconds) {
        Routine drawn = steps_.Drawn();
        co_await drawn;
        if (!dialog)
            break;
        const std::vector<QQuickItem*> toggles = OpenViews::FindShown(dialog, QStringLiteral("PatternToggle"));
        const QPointF now = toggles.empty() ? QPointF(-1, -1) : toggles.front()->mapToScene({0, 0});
        if (!toggles.empty() && toggles.front() == first && now == placed)
            break;
        first = toggles.empty() ? nullptr : toggles.front();
        placed = now;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // Running out of time is a failure only if there is no toggle at all; one that never came to
    // rest is still used.
    ok = dialog && first;
    if (!ok) {
        GiveUp(QStringLiteral("no PatternToggle to pick"));
        co_return;
    }
    Log::Info(u"Tour picks the first pattern, {0} pieces", PiecesShown(first));
    // A toggle that takes no input is left alone, and `ok` stays true, so the dialog is played
    // with the pattern it has.
    if (!Interactable(first))
        co_return;
    Log::Info(u"Tour taps PatternToggle");
    Routine tap = steps_.Tap(first);
    co_await tap;
}

// Purely an observation for the log: it has no `ok`, and a category without a tappable puzzle or a
// progress bar just ends it early.
Routine ScreenTour::LookAtProgress(QPointer<BaseView> category)
{
    QPointer<QQuickItem> entry;
    for (float waited = 0; category && !entry && waited < kAppearSeconds; waited += kPollSeconds) {
        if (QQuickItem* button = OpenViews::FindTappable(category, QStringLiteral("PuzzleButton")))
            entry = button->parentItem();
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // Looked up as a QObject because only its fillAmount property is read. A null entry gives a
    // null pointer here and the routine ends.
    const QPointer<QObject> progress = entry ? entry->findChild<QObject*>(QStringLiteral("Progress")) : nullptr;
    if (!progress)
        co_return;
    // The bar fills smoothly up to the puzzle's progress: read it once it rests.
    float shown = -1;
    // Two equal readings one poll apart count as rest. `shown` starts at -1 so that a first
    // reading of 0 from an empty bar isn't mistaken for a second equal one.
    for (float waited = 0; progress && waited < kAppearSeconds; waited += kPollSeconds) {
        const float now = progress->property("fillAmount").toFloat();
        if (now == shown)
            break;
        shown = now;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // The fill is a fraction: 0.354 is logged as 35%.
    Log::Info(u"Tour sees the first puzzle at {0}%", qRound(100 * shown));
    // The badge comes once the bar is full.
    const NextFrame badge;
    co_await badge;
    if (entry && OpenViews::FindTappable(entry, QStringLiteral("CompletedBadge")))
        Log::Info(u"Tour sees the first puzzle completed");
}

Routine ScreenTour::Download(QQuickItem* entry, bool& ok)
{
    // The entry and its controls are watched through QPointers, since the list may destroy them
    // during the long wait.
    const QPointer<QQuickItem> watched = entry;
    Log::Info(u"Tour taps DownloadButton");
    Routine tap = steps_.Tap(OpenViews::FindTappable(entry, QStringLiteral("DownloadButton")));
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
        // The end of the download is recognised by the controls no longer taking input, not by the
        // fill amount, which serves only for the failure message.
        if (!Interactable(controls)) {
            Log::Info(u"Tour sees the download finished");
            ok = true;
            co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // Reports how far the bar got, so 0.42 reads as 42%; without a progress item the message says
    // 0%.
    auto* progress = controls->findChild<QObject*>(QStringLiteral("DownloadProgress"));
    ok = false;
    GiveUp(QStringLiteral("the download did not finish; it stays at %1%")
               .arg(qRound(100 * (progress ? progress->property("fillAmount").toFloat() : 0.0f))));
}

// Plays a few moves with the tray filtered and the board zoomed in, then undoes both before going
// home. The order matters: the filter is tapped and the zoom made before the player is attached,
// the board is fitted while the play screen is still in front, and the filter is switched back
// from the menu that also holds the home button.
Routine ScreenTour::PlayAndLeave(bool& ok)
{
    Routine skip = SkipStartAnimation();
    co_await skip;
    QPointer<BaseView> screen;
    Routine arrive = steps_.WaitForView("JigsawView", screen);
    co_await arrive;
    // The moves are made with the tray showing its edge pieces only.
    Routine filter = steps_.TapOn(screen, QStringLiteral("EdgeFilterButton"), ok);
    co_await filter;
    if (!ok)
        co_return;
    Routine zoomIn = ZoomIn(screen);
    co_await zoomIn;
    QPointer<AutoPlayer> player;
    Routine play = Play(screen, kMovesPerGame, player, ok);
    co_await play;
    if (!ok)
        co_return;
    // A null player means it was destroyed with its view while the tour waited. A player that
    // stopped at its drop limit is done without having given up, which is the expected result
    // here.
    if (!player || player->GaveUp()) {
        ok = false;
        GiveUp(QStringLiteral("the player could not move"));
        co_return;
    }
    Routine fit = FitBoard(screen, ok);
    co_await fit;
    if (!ok)
        co_return;
    Log::Info(u"Tour leaves the game after {0} moves", player->Drops());
    QPointer<BaseView> menuView;
    Routine menu = steps_.TapToOpen(screen, QStringLiteral("MenuButton"), "MenuInGame", "in-game menu", menuView, ok);
    co_await menu;
    if (!ok)
        co_return;
    // And switched back from the menu, so the next game shows every piece.
    Routine unfilter = steps_.TapOn(menuView, QStringLiteral("EdgeFilterToggle"), ok);
    co_await unfilter;
    if (!ok)
        co_return;
    Routine home = GoHome(menuView, ok);
    co_await home;
}

// Ends after one tap, or without any when the screen has finished appearing. While there is no
// play screen, FindTappable() gets null and returns null, so the loop simply polls on. Running out
// of time isn't reported here; the caller waits for the view itself next.
Routine ScreenTour::SkipStartAnimation()
{
    // A screen already set up has no animation left to skip.
    for (float waited = 0; waited < kAppearSeconds; waited += kPollSeconds) {
        BaseView* screen = OpenViews::Find(window_->contentItem(), "JigsawView");
        if (screen && !OpenViews::IsArriving(screen))
            co_return;
        if (QQuickItem* cover = OpenViews::FindTappable(screen, QStringLiteral("StartSkip"))) {
            Log::Info(u"Tour taps StartSkip");
            Routine tap = steps_.Tap(cover);
            co_await tap;
            co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

Routine ScreenTour::ZoomIn(QPointer<BaseView> screen)
{
    // A missing play screen or zoom area is no failure: the game is then played at the zoom it
    // has.
    auto* view = qobject_cast<JigsawView*>(screen.data());
    ZoomArea* zoom = view ? view->GetZoomArea() : nullptr;
    if (!zoom)
        co_return;
    // Once the game is set up and the screen takes input.
    const QPointer<JigsawView> game(view);
    // The condition also becomes true when the view is destroyed; without that part the wait would
    // never end, as it has no time limit. The lambda holds its own QPointer, so it can test this
    // at any time.
    const WaitUntil ready(
        [game] { return !game || (game->IsPlaying() && BlocksRaycasts(game) && Interactable(game)); });
    co_await ready;
    if (!screen)
        co_return;
    pointer_.Wheel(WorldPosition(zoom), 3);
    // The zoom is read a frame after the wheel turn, so that the turn has been handled when the
    // value is logged.
    const NextFrame turned;
    co_await turned;
    Log::Info(u"Tour zooms the board in to {0}", QString::number(double(zoom->Zoom()), 'f', 2));
}

// Succeeds without a tap when there is no zoom area or the zoom is already exactly 1, so callers
// can run it whatever the board's state.
Routine ScreenTour::FitBoard(QPointer<BaseView> screen, bool& ok)
{
    auto* view = qobject_cast<JigsawView*>(screen.data());
    const QPointer<ZoomArea> zoom = view ? view->GetZoomArea() : nullptr;
    ok = true;
    if (!zoom || zoom->Zoom() == 1.0f)
        co_return;
    // The predicate tests candidate points in world coordinates, converting each to a window point
    // first. The spot has to be free of pieces because a press on one would act on that piece
    // instead of the board.
    const std::optional<QVector2D> spot = ZoomStep::EmptySpot(*zoom,
        [this, zoom](QVector2D world) { return ZoomStep::IsEmptySpace(window_, zoom, pointer_.WindowPoint(world)); });
    if (!spot) {
        ok = false;
        GiveUp(QStringLiteral("no empty space on the zoomed board to tap"));
        co_return;
    }
    // Each press and each release gets its own frame, so the double tap takes four frames in all.
    for (int tap = 0; tap < 2; ++tap) {
        pointer_.Press(*spot);
        const NextFrame pressed;
        co_await pressed;
        pointer_.Release(*spot);
        const NextFrame released;
        co_await released;
    }
    // The zoom area is tested again as it may have gone during those frames. The comparison is
    // exact: a zoom that is merely close to 1 counts as not fitted.
    ok = zoom && zoom->Zoom() == 1.0f;
    if (!ok) {
        GiveUp(QStringLiteral("a double tap on empty space did not fit the board"));
        co_return;
    }
    Log::Info(u"Tour fits the board with a double tap");
}

// `ok` says only that a player could be attached. How the play ended is left to the caller, who
// has to ask `player` for GaveUp() or IsSolved() and must expect it to be null if the view went
// away.
Routine ScreenTour::Play(QPointer<BaseView> screen, int maxDrops, QPointer<AutoPlayer>& player, bool& ok)
{
    auto* view = qobject_cast<JigsawView*>(screen.data());
    ok = view != nullptr;
    if (!ok) {
        GiveUp(QStringLiteral("the play screen did not open"));
        co_return;
    }
    // The limits are set right after attaching, with no await in between, so they are in place
    // before the player's routine makes a move. `leaveResult` is off because the tour itself goes
    // through the completion screens; otherwise two scripts would be tapping there.
    player = AutoPlayer::Attach(view, mode_);
    player->maxDrops = maxDrops;
    player->leaveResult = false;
    // Captures the caller's QPointer by reference, which holds because the caller awaits this
    // routine. A destroyed player ends the wait as well.
    const WaitUntil played([&player] { return !player || player->IsDone(); });
    co_await played;
}

// Solves the chosen puzzle and then, if the bar offers one, the next puzzle, and goes home from
// the bar. `first` is kept so that the second solve can tell the old play screen from the new one.
Routine ScreenTour::PlayToTheEnd(bool& ok)
{
    QPointer<BaseView> first;
    QPointer<BaseView> bar;
    Routine solveFirst = SolveToTheBar(nullptr, first, bar, ok);
    co_await solveFirst;
    if (!ok)
        co_return;
    // A category without a further puzzle is a normal end, so the tour goes home with `ok` still
    // true.
    if (!OpenViews::FindTappable(bar, QStringLiteral("NextButton"))) {
        Log::Info(u"Tour finds no next puzzle in the category");
        Routine home = GoHome(bar, ok);
        co_await home;
        co_return;
    }
    QPointer<BaseView> dialog;
    Routine asked = steps_.TapToOpen(
        bar, QStringLiteral("NextButton"), "NewGameDialog", "new game dialog of the next puzzle", dialog, ok);
    co_await asked;
    if (!ok)
        co_return;
    Routine pattern = PickFirstPattern(dialog, ok);
    co_await pattern;
    if (!ok)
        co_return;
    Routine play = steps_.TapOn(dialog, QStringLiteral("PlayButton"), ok);
    co_await play;
    if (!ok)
        co_return;

    QPointer<BaseView> second;
    Routine solveSecond = SolveToTheBar(first, second, bar, ok);
    co_await solveSecond;
    if (!ok)
        co_return;
    Routine home = GoHome(bar, ok);
    co_await home;
}

// Leaves the tour at a next-action bar that is ready to be tapped. The ad is dealt with last
// because it can lie over the bar, whose buttons the caller uses next.
Routine ScreenTour::SolveToTheBar(
    QPointer<BaseView> finished, QPointer<BaseView>& screen, QPointer<BaseView>& bar, bool& ok)
{
    Routine solve = Solve(finished, screen, ok);
    co_await solve;
    if (!ok)
        co_return;
    Routine result = ThroughResult(ok);
    co_await result;
    if (!ok)
        co_return;
    Routine shown = steps_.WaitForView("NextActionView", bar);
    co_await shown;
    if (!steps_.Opened(bar, "next-action bar", ok))
        co_return;
    Routine ad = steps_.CloseAd(ok);
    co_await ad;
}

Routine ScreenTour::Solve(QPointer<BaseView> finished, QPointer<BaseView>& screen, bool& ok)
{
    screen = nullptr;
    // The finished game stays behind the dialog until the new play screen replaces it.
    for (float waited = 0; waited < kAppearSeconds && !screen; waited += kPollSeconds) {
        Routine arrive = steps_.WaitForView("JigsawView", screen);
        co_await arrive;
        // The finished screen is rejected and looked for again after a pause. `finished` is null
        // for the first puzzle and becomes null when the old screen is destroyed; in both cases
        // any play screen that arrives is accepted.
        if (screen && screen == finished) {
            screen = nullptr;
            const WaitSeconds poll(kPollSeconds);
            co_await poll;
        }
    }
    QPointer<AutoPlayer> player;
    Routine play = Play(screen, 0, player, ok);
    co_await play;
    if (!ok)
        co_return;
    // Asks whether the puzzle is solved rather than whether the player is done, since a player
    // that gave up is done too.
    ok = player && player->IsSolved();
    if (!ok) {
        GiveUp(QStringLiteral("the player could not solve the puzzle"));
        co_return;
    }
    Log::Info(u"Tour solves the puzzle in {0} moves", player->Drops());
}

// Handles whatever the completion brings, in whatever order it comes: each round looks for the
// bar, the result screen, a question and a tap prompt, deals with the first one found and starts
// again. Views still arriving are left for a later round, except the result screen, whose first
// values have to be read early. The routine ends well only at the bar.
Routine ScreenTour::ThroughResult(bool& ok)
{
    bool read = false;
    for (float waited = 0; waited < kCompletionSeconds; waited += kPollSeconds) {
        QQuickItem* content = window_->contentItem();
        if (BaseView* bar = OpenViews::Find(content, "NextActionView"); bar && !OpenViews::IsArriving(bar)) {
            // Reaching the bar counts as success only if the result screen was read on the way.
            ok = read;
            if (!ok)
                GiveUp(QStringLiteral("the next-action bar came without a result screen"));
            co_return;
        }
        const ViewBuilderPtr result = Views::FindBuilder(kResultViewName);
        // `read` keeps the result screen from being read again in later rounds while it is still
        // open. It is looked up by its builder because OpenViews::Find() would return it only once
        // it takes input.
        if (!read && result && result->view) {
            Routine reading = ReadResult(result->view.data(), ok);
            co_await reading;
            if (!ok)
                co_return;
            read = true;
            continue;
        }
        if (BaseView* question = OpenViews::Find(content, "MessageDialog");
            question && !OpenViews::IsArriving(question)) {
            Routine answer = AnswerRateMe(ok);
            co_await answer;
            if (!ok)
                co_return;
            continue;
        }
        const QPointer<BaseView> prompt = OpenViews::Find(content, "TapToContinue");
        // The pause and the tap both take time, so the prompt is held by a QPointer that shows
        // whether it is still there.
        if (prompt && !OpenViews::IsArriving(prompt)) {
            const WaitSeconds look(kLookSeconds);
            co_await look;
            Routine tap = steps_.TapOn(prompt, QStringLiteral("TapArea"), ok);
            co_await tap;
            if (!ok)
                co_return;
            // The same prompt is not tapped twice while it goes.
            for (float gone = 0; prompt && OpenViews::Find(content, "TapToContinue") == prompt && gone < kAppearSeconds;
                 gone += kPollSeconds) {
                const WaitSeconds poll(kPollSeconds);
                co_await poll;
            }
            continue;
        }
        const NextFrame next;
        co_await next;
    }
    ok = false;
    GiveUp(QStringLiteral("the completion did not reach the next-action bar"));
}

Routine ScreenTour::ReadResult(QPointer<BaseView> result, bool& ok)
{
    // The best stored before this game shows first; a new best replaces it once counted.
    QString bestBefore;
    // Looks every frame rather than at poll intervals, because the earlier best is on show only
    // until a new one replaces it.
    for (float waited = 0; result && bestBefore.isEmpty() && waited < kAppearSeconds; waited += kPollSeconds) {
        bestBefore = TextOf(result, "BestTime");
        if (bestBefore.isEmpty()) {
            const NextFrame next;
            co_await next;
        }
    }
    for (float waited = 0; result && OpenViews::IsArriving(result) && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // All three are needed: the screen still exists, has finished appearing and showed an earlier
    // best. After a timeout in either loop above, one of them is false.
    ok = result && !OpenViews::IsArriving(result) && !bestBefore.isEmpty();
    if (!ok) {
        GiveUp(QStringLiteral("the result screen did not show its times"));
        co_return;
    }
    // The played time and the current best are read only now, after the arrival, while
    // `bestBefore` still holds the text from the start. The two bests differ in the log when this
    // game set a new one.
    Log::Info(u"Tour reads the result: played {0}, best before {1}, best now {2}", TextOf(result, "PlayTime"),
        bestBefore, TextOf(result, "BestTime"));
}

// Works from any view that has a home button; the callers use it with the in-game menu and with
// the next-action bar. Success means the categories screen takes input again, not just that the
// button was tapped.
Routine ScreenTour::GoHome(QPointer<BaseView> from, bool& ok)
{
    Routine home = steps_.TapOn(from, QStringLiteral("HomeButton"), ok);
    co_await home;
    if (!ok)
        co_return;
    QPointer<BaseView> categories;
    Routine back = steps_.WaitForView("CategoriesView", categories);
    co_await back;
    ok = categories != nullptr;
    if (!ok)
        GiveUp(QStringLiteral("the categories screen did not come back"));
}

// Used both when the question comes up during a completion and when the console has triggered it.
// It agrees with the first dialog and then postpones in the second, so two dialogs have to be
// passed.
Routine ScreenTour::AnswerRateMe(bool& ok)
{
    QPointer<BaseView> question;
    Routine asked = steps_.WaitForView("MessageDialog", question);
    co_await asked;
    if (!steps_.Opened(question, "rate-me question", ok))
        co_return;
    Log::Info(u"Tour is asked: {0}", TextOf(question, "Title"));
    QPointer<BaseView> thanks;
    Routine answer
        = steps_.TapToOpen(question, QStringLiteral("BlueButton"), "RateMeDialog", "rate-me dialog", thanks, ok);
    co_await answer;
    if (!ok)
        co_return;
    Routine later = steps_.TapOn(thanks, QStringLiteral("LaterButton"), ok);
    co_await later;
    if (!ok)
        co_return;
    // Waits until the dialog is destroyed, which turns the QPointer null, so that a dialog on its
    // way out can't get in the way of the next step.
    for (float waited = 0; thanks && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    ok = !thanks;
    if (!ok)
        GiveUp(QStringLiteral("the rate-me dialog did not close"));
}

Routine ScreenTour::AskRateMeFromConsole(bool& ok)
{
    // Returns with `ok` as the caller set it, so a game without the console completes the tour
    // normally.
    if (!DebugConsole::IsAvailable())
        co_return;
    Log::Info(u"Tour holds the top-left corner for the debug console");
    // Presses a third of the corner's size in from both edges: with a size of 90 that would be the
    // window point (30, 30), clear of the border and well inside the area.
    const double inCorner = DebugConsole::kCornerSize / 3.0;
    const QVector2D corner = pointer_.WorldPoint({inCorner, inCorner});
    pointer_.Press(corner);
    // Lets go as soon as the console opens. The release below also follows a timeout, so the
    // pointer is never left pressed for later gestures.
    for (float held = 0; !DebugConsole::IsOpen() && held < kLongPressSeconds; held += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    pointer_.Release(corner);
    const NextFrame released;
    co_await released;
    ok = DebugConsole::IsOpen();
    if (!ok) {
        GiveUp(QStringLiteral("the debug console did not open"));
        co_return;
    }
    const QString runName = QStringLiteral("DebugRun:Rate Me/Show Rate Me Dialog");
    QPointer<QQuickItem> run;
    // The entry is looked for after a pause each time, because the console places its controls
    // only after it has opened.
    for (float waited = 0; !run && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds look(kLookSeconds);
        co_await look;
        run = ShownInWindow(runName);
    }
    if (!run) {
        ok = false;
        GiveUp(QStringLiteral("no %1 in the debug console").arg(runName));
        co_return;
    }
    Log::Info(u"Tour taps {0}", runName);
    Routine tapRun = steps_.TapInWindow(run);
    co_await tapRun;
    // A missing close control is no failure by itself; what counts is whether the console is still
    // open afterwards.
    QQuickItem* close = ShownInWindow(QStringLiteral("DebugConsoleClose"));
    if (close) {
        Log::Info(u"Tour taps DebugConsoleClose");
        Routine tapClose = steps_.TapInWindow(close);
        co_await tapClose;
    }
    ok = !DebugConsole::IsOpen();
    if (!ok) {
        GiveUp(QStringLiteral("the debug console did not close"));
        co_return;
    }
    // The question is answered only after the console has closed, so the console can't cover the
    // dialog's buttons.
    Routine answer = AnswerRateMe(ok);
    co_await answer;
}
