#include "jigsaw/autoplay/SettingsTour.h"

#include "jigsaw/autoplay/OpenViews.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace {

// Game seconds a screen or a button may take to show up before the tour gives up.
constexpr float kAppearSeconds = 20.0f;
// Game seconds the entries of a list may take to fetch what they show.
constexpr float kFetchSeconds = 30.0f;
// Between a screen's arrival and the tap, as a player looks before tapping.
constexpr float kLookSeconds = 0.3f;
constexpr float kPollSeconds = 0.1f;

bool IsArriving(BaseView* view)
{
    const ViewBuilderPtr builder = Views::FindBuilder(view);
    return builder && builder->adding.IsRunning();
}

bool IsShown(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return true;
}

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
    std::sort(entries.begin(), entries.end(), [](const QQuickItem* a, const QQuickItem* b) {
        const QPointF pa = a->mapToScene({0, 0});
        const QPointF pb = b->mapToScene({0, 0});
        return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
    });
    return entries;
}

QString TextOf(const QQuickItem* entry, const char* labelName)
{
    const auto* label = entry->findChild<QQuickItem*>(QString::fromUtf8(labelName));
    return label ? label->property("text").toString() : QString();
}

} // namespace

SettingsTour::SettingsTour(QQuickWindow* window, SyntheticPointer& pointer, GiveUp giveUp)
    : window_(window)
    , pointer_(pointer)
    , giveUp_(std::move(giveUp))
{}

Routine SettingsTour::Walk(bool& ok)
{
    QPointer<BaseView> home;
    Routine arrive = WaitForView("CategoriesView", home);
    co_await arrive;
    if (!Opened(home, "categories screen", ok))
        co_return;
    Routine open = TapOn(home, QStringLiteral("SettingsButton"), ok);
    co_await open;
    if (!ok)
        co_return;
    QPointer<BaseView> settings;
    Routine opened = WaitForView("SettingsDialog", settings);
    co_await opened;
    if (!Opened(settings, "settings", ok))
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

    Routine close = TapOn(settings, QStringLiteral("CloseButton"), ok);
    co_await close;
    if (!ok)
        co_return;
    Routine gone = WaitUntilClosed(settings);
    co_await gone;
    Routine back = WaitForView("CategoriesView", home);
    co_await back;
    if (!Opened(home, "categories screen after the settings", ok))
        co_return;
    Log::Info(u"Tour leaves the settings");
}

Routine SettingsTour::VisitSound(const QPointer<BaseView>& settings, bool& ok)
{
    Routine tap = TapOn(settings, QStringLiteral("SoundButton"), ok);
    co_await tap;
    if (!ok)
        co_return;
    QPointer<BaseView> dialog;
    Routine opened = WaitForView("SoundSettingDialog", dialog);
    co_await opened;
    if (!Opened(dialog, "sound settings", ok))
        co_return;
    Routine fetched = WaitForEntries(dialog, QStringLiteral("Downloading"));
    co_await fetched;

    const auto* music = dialog ? dialog->findChild<Toggle*>(QStringLiteral("BgmToggle")) : nullptr;
    const bool musicWasOn = music && music->isOn();
    Routine flip = TapOn(dialog, QStringLiteral("BgmToggle"), ok);
    co_await flip;
    if (!ok)
        co_return;
    Log::Info(musicWasOn ? u"Tour turns music off" : u"Tour turns music on");

    bool chosen = false;
    Routine choose = ChooseNext(dialog, QStringLiteral("SoundBgmItem"), QStringLiteral("TrackToggle"), chosen);
    co_await choose;
    if (!chosen) {
        ok = false;
        giveUp_(QStringLiteral("no track can be chosen"));
        co_return;
    }
    Routine back = PressBack();
    co_await back;
    Routine gone = WaitUntilClosed(dialog);
    co_await gone;
    Routine returned = WaitForView("SettingsDialog", dialog);
    co_await returned;
    Opened(dialog, "settings after the sound settings", ok);
}

Routine SettingsTour::VisitBackgrounds(const QPointer<BaseView>& settings, bool& ok)
{
    Routine tap = TapOn(settings, QStringLiteral("BackgroundButton"), ok);
    co_await tap;
    if (!ok)
        co_return;
    QPointer<BaseView> dialog;
    Routine opened = WaitForView("BackgroundSettingDialog", dialog);
    co_await opened;
    if (!Opened(dialog, "backgrounds", ok))
        co_return;
    // An entry's picture is loading while its toggle takes no tap.
    for (float waited = 0; dialog && waited < kFetchSeconds; waited += kPollSeconds) {
        const std::vector<QQuickItem*> entries = ShownEntries(dialog, QStringLiteral("BackgroundItem"));
        const bool loaded = !entries.empty() && std::all_of(entries.begin(), entries.end(), [](QQuickItem* entry) {
            return TakesTap(entry->findChild<Toggle*>(QStringLiteral("BackgroundToggle")));
        });
        if (loaded)
            break;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    bool chosen = false;
    Routine choose = ChooseNext(dialog, QStringLiteral("BackgroundItem"), QStringLiteral("BackgroundToggle"), chosen);
    co_await choose;
    if (!chosen) {
        ok = false;
        giveUp_(QStringLiteral("no background can be chosen"));
        co_return;
    }
    Routine back = PressBack();
    co_await back;
    Routine gone = WaitUntilClosed(dialog);
    co_await gone;
    Routine returned = WaitForView("SettingsDialog", dialog);
    co_await returned;
    Opened(dialog, "settings after the backgrounds", ok);
}

Routine SettingsTour::WaitForEntries(const QPointer<BaseView>& view, QString busyName)
{
    for (float waited = 0; view && waited < kFetchSeconds; waited += kPollSeconds) {
        const QList<QQuickItem*> busy = view->findChildren<QQuickItem*>(busyName);
        if (std::none_of(busy.begin(), busy.end(), [](const QQuickItem* item) { return IsShown(item); }))
            co_return;
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

Routine SettingsTour::ChooseNext(const QPointer<BaseView>& view, QString entryName, QString toggleName, bool& chosen)
{
    chosen = false;
    if (!view)
        co_return;
    const std::vector<QQuickItem*> entries = ShownEntries(view, entryName);
    const auto toggleOf = [&toggleName](QQuickItem* entry) { return entry->findChild<Toggle*>(toggleName); };
    const auto current = std::find_if(entries.begin(), entries.end(), [&toggleOf](QQuickItem* entry) {
        const Toggle* toggle = toggleOf(entry);
        return toggle && toggle->isOn();
    });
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
        const QPointer<Toggle> tapped = toggle;
        Routine tap = Tap(toggle);
        co_await tap;
        chosen = tapped && tapped->isOn();
        co_return;
    }
}

Routine SettingsTour::PressBack()
{
    Log::Info(u"Tour presses back");
    if (window_) {
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    }
    const NextFrame pressed;
    co_await pressed;
}

Routine SettingsTour::WaitUntilClosed(QPointer<BaseView> view)
{
    for (float waited = 0; view && Views::FindBuilder(view) && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

Routine SettingsTour::WaitForView(const char* className, QPointer<BaseView>& view)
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

bool SettingsTour::Opened(const QPointer<BaseView>& view, const char* what, bool& ok)
{
    ok = view != nullptr;
    if (!ok)
        giveUp_(QStringLiteral("the %1 did not open").arg(QLatin1String(what)));
    return ok;
}

Routine SettingsTour::TapOn(const QPointer<BaseView>& view, QString objectName, bool& ok)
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
    giveUp_(QStringLiteral("no %1 to tap").arg(objectName));
}

Routine SettingsTour::Tap(QQuickItem* item)
{
    const QVector2D centre = WorldPosition(item);
    pointer_.Press(centre);
    const NextFrame pressed;
    co_await pressed;
    pointer_.Release(centre);
    const NextFrame released;
    co_await released;
}
