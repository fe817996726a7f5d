/*
 * Drives the settings screens with synthetic taps as a chain of coroutines, with Walk awaiting one
 * stage after another. A shared `ok` reference runs through the stages: Walk tests it after each
 * one that sets it and returns early once it is false. Sound and backgrounds have the same shape:
 * open the dialog, wait for its entries to load, let ChooseNext tap another entry, and return
 * through BackToSettings. Views are held in QPointers because they can be destroyed while a
 * coroutine is suspended, so they are tested again after waits.
 */
#include "jigsaw/autoplay/SettingsTour.h"

#include "jigsaw/autoplay/OpenViews.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "views/core/BaseView.h"

#include <QQuickItem>

#include <algorithm>
#include <vector>

using OpenViews::TextOf;
using TourTiming::kPollSeconds;

namespace {

// Game seconds the entries of a list may take to fetch what they show.
constexpr float kFetchSeconds = 30.0f;

// Opacity is not folded into a child's own value, so a fully faded ancestor hides an item that
// itself reports 1; hence the climb through the parents. A null item skips the loop and counts as
// shown, so callers must test for null first.
bool IsShown(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return true;
}

// The null test comes first because IsShown would answer true for a missing toggle.
bool TakesTap(const Toggle* toggle)
{
    return toggle && toggle->interactable() && Interactable(toggle) && IsShown(toggle);
}

// The shown entries called `entryName` under `view`, top to bottom, then left to right.
std::vector<QQuickItem*> ShownEntries(QQuickItem* view, const QString& entryName)
{
    std::vector<QQuickItem*> entries;
    for (QQuickItem* entry : view->findChildren<QQuickItem*>(entryName))
        if (IsShown(entry))
            entries.push_back(entry);
    // findChildren follows the object tree, not the layout, so the order on screen comes from the
    // scene position of each top left corner. Entries share a row only when their y is exactly
    // equal.
    std::sort(entries.begin(), entries.end(), [](const QQuickItem* a, const QQuickItem* b) {
        const QPointF pa = a->mapToScene({0, 0});
        const QPointF pb = b->mapToScene({0, 0});
        return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
    });
    return entries;
}

} // namespace

SettingsTour::SettingsTour(QQuickWindow* window, SyntheticPointer& pointer, GiveUp giveUp)
    : steps_(window, pointer, std::move(giveUp), TourSteps::TapTiming::AtOnce)
{}

// `ok` is kept by reference across the suspensions, so the caller's variable must outlive this
// routine.
Routine SettingsTour::Walk(bool& ok)
{
    QPointer<BaseView> home;
    Routine arrive = steps_.WaitForView("CategoriesView", home);
    co_await arrive;
    if (!steps_.Opened(home, "categories screen", ok))
        co_return;
    QPointer<BaseView> settings;
    Routine opened
        = steps_.TapToOpen(home, QStringLiteral("SettingsButton"), "SettingsDialog", "settings", settings, ok);
    co_await opened;
    if (!ok)
        co_return;
    Log::Info(u"Tour sees the version {0}", TextOf(settings, "VersionLabel"));

    Routine sound = VisitSound(settings, ok);
    co_await sound;
    if (!ok)
        co_return;
    Routine backgrounds = VisitBackgrounds(settings, ok);
    co_await backgrounds;
    if (!ok)
        co_return;

    Routine close = steps_.TapOn(settings, QStringLiteral("CloseButton"), ok);
    co_await close;
    if (!ok)
        co_return;
    // The dialog has to be gone before the categories screen is looked up again; `home` is then
    // filled afresh rather than trusted from before the visit.
    Routine gone = steps_.WaitUntilClosed(settings);
    co_await gone;
    Routine back = steps_.WaitForView("CategoriesView", home);
    co_await back;
    if (!steps_.Opened(home, "categories screen after the settings", ok))
        co_return;
    Log::Info(u"Tour leaves the settings");
}

Routine SettingsTour::VisitSound(QPointer<BaseView> settings, bool& ok)
{
    QPointer<BaseView> dialog;
    Routine opened
        = steps_.TapToOpen(settings, QStringLiteral("SoundButton"), "SoundSettingDialog", "sound settings", dialog, ok);
    co_await opened;
    if (!ok)
        co_return;
    // This wait reports no failure: after the time limit the visit goes on, and ChooseNext decides
    // whether there is anything to tap.
    Routine fetched = WaitForEntries(dialog, QStringLiteral("Downloading"));
    co_await fetched;

    // Read before the tap, since the tap flips the switch and the log line below needs the earlier
    // state.
    const auto* music = dialog ? dialog->findChild<Toggle*>(QStringLiteral("BgmToggle")) : nullptr;
    const bool musicWasOn = music && music->isOn();
    Routine flip = steps_.TapOn(dialog, QStringLiteral("BgmToggle"), ok);
    co_await flip;
    if (!ok)
        co_return;
    Log::Info(musicWasOn ? u"Tour turns music off" : u"Tour turns music on");

    Routine choose = ChooseNext(dialog, QStringLiteral("SoundBgmItem"), QStringLiteral("TrackToggle"),
        QStringLiteral("no track can be chosen"), ok);
    co_await choose;
    if (!ok)
        co_return;
    Routine back = BackToSettings(dialog, "settings after the sound settings", ok);
    co_await back;
}

Routine SettingsTour::VisitBackgrounds(QPointer<BaseView> settings, bool& ok)
{
    QPointer<BaseView> dialog;
    Routine opened = steps_.TapToOpen(
        settings, QStringLiteral("BackgroundButton"), "BackgroundSettingDialog", "backgrounds", dialog, ok);
    co_await opened;
    if (!ok)
        co_return;
    // An entry's picture is loading while its toggle takes no tap.
    for (float waited = 0; dialog && waited < kFetchSeconds; waited += kPollSeconds) {
        const std::vector<QQuickItem*> entries = ShownEntries(dialog, QStringLiteral("BackgroundItem"));
        // The test for an empty list is needed because all_of is true for no entries, which would
        // end the wait before the list is filled.
        const bool loaded = !entries.empty() && std::all_of(entries.begin(), entries.end(), [](QQuickItem* entry) {
            return TakesTap(entry->findChild<Toggle*>(QStringLiteral("BackgroundToggle")));
        });
        if (loaded)
            break;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    Routine choose = ChooseNext(dialog, QStringLiteral("BackgroundItem"), QStringLiteral("BackgroundToggle"),
        QStringLiteral("no background can be chosen"), ok);
    co_await choose;
    if (!ok)
        co_return;
    Routine back = BackToSettings(dialog, "settings after the backgrounds", ok);
    co_await back;
}

Routine SettingsTour::WaitForEntries(QPointer<BaseView> view, QString busyName)
{
    for (float waited = 0; view && waited < kFetchSeconds; waited += kPollSeconds) {
        const QList<QQuickItem*> busy = view->findChildren<QQuickItem*>(busyName);
        // With no item of that name at all, none_of is true and the wait ends at once.
        if (std::none_of(busy.begin(), busy.end(), [](const QQuickItem* item) { return IsShown(item); }))
            co_return;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

Routine SettingsTour::ChooseNext(
    QPointer<BaseView> view, QString entryName, QString toggleName, QString nothing, bool& ok)
{
    ok = false;
    const std::vector<QQuickItem*> entries = view ? ShownEntries(view, entryName) : std::vector<QQuickItem*>();
    const auto toggleOf = [&toggleName](QQuickItem* entry) { return entry->findChild<Toggle*>(toggleName); };
    const auto current = std::find_if(entries.begin(), entries.end(), [&toggleOf](QQuickItem* entry) {
        const Toggle* toggle = toggleOf(entry);
        return toggle && toggle->isOn();
    });
    // Starting one past the chosen entry makes the round end on it. With four entries and index 3
    // chosen, start is 4 and the order is 0, 1, 2, 3; with none chosen it begins at 0. An empty
    // list never reaches the modulo, as the loop does not run.
    const size_t start = current == entries.end() ? 0 : size_t(current - entries.begin()) + 1;
    for (size_t step = 0; step < entries.size(); ++step) {
        const size_t index = (start + step) % entries.size();
        Toggle* toggle = toggleOf(entries[index]);
        if (!TakesTap(toggle) || toggle->isOn())
            continue;
        const QString track = TextOf(entries[index], "TrackName");
        if (track.isEmpty())
            Log::Info(u"Tour chooses {0} number {1} of those shown", entryName, int(index) + 1);
        else
            Log::Info(u"Tour chooses the track {0}", track);
        // The tap may lead to the entry being destroyed while this routine waits, so the toggle is
        // watched through a QPointer. Success means it still exists and is on; otherwise no other
        // entry is tried and the tour gives up.
        const QPointer<Toggle> tapped = toggle;
        Routine tap = steps_.Tap(toggle);
        co_await tap;
        ok = tapped && tapped->isOn();
        break;
    }
    if (!ok)
        steps_.GiveUp(nothing);
}

// `dialog` is a copy, so it can be reused here: first it names the dialog being left, then the
// settings dialog. The wait for closing must therefore come before WaitForView overwrites it.
Routine SettingsTour::BackToSettings(QPointer<BaseView> dialog, const char* what, bool& ok)
{
    Routine back = steps_.PressBack();
    co_await back;
    Routine gone = steps_.WaitUntilClosed(dialog);
    co_await gone;
    Routine returned = steps_.WaitForView("SettingsDialog", dialog);
    co_await returned;
    steps_.Opened(dialog, what, ok);
}
