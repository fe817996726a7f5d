/*
 * Works the sound settings dialog with taps, drags and the back key, and compares what the player
 * sees with the record in memory, the record file, the sound object and the content server's
 * request counts. Tracks, files and server answers are laid out first; then Settle() starts the
 * music and the dialog is opened. The `music` list logs plays and stops and keeps growing through
 * a test, so comparing the whole list also proves that nothing extra was started or stopped.
 * Open() is followed directly by checks on finished fetches, while Show() serves the tests that
 * watch a fetch or a slide still under way.
 */
#include "services/SoundSettingScreen.h"

#include "platform/bundle/AssetBundle.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Preferences.h"

#include <nlohmann/json.hpp>

namespace {

BGMConfig::Item Track(const char* id, const char* name, const char* uri, bool hide = false)
{
    // The braces fill the item by position, so the order id, name, uri, hide has to match
    // BGMConfig::Item; three of the four are strings, and swapping them would still compile.
    return {QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(uri), hide};
}

} // namespace

using SoundSettingDialogTest = SoundSettingScreenTest;

// The player's choice may name a track that has since left the list (the
// list can arrive remotely): the first track stands in, even a hidden one, and
// it is what the record keeps. A hidden track is never offered, even while it plays.
TEST_F(SoundSettingDialogTest, AChoiceThatNamesNoTrackFallsBackToTheFirstAndIsStoredOnClose)
{
    // The hidden track comes first on purpose: a fallback that took the first visible track would
    // land on track_01 and fail the checks below.
    tracks.items = {Track("jingle", "Well Done", "Music/game_complete.bundle", true),
        Track("track_01", "Morning Light", "Music/track_01.bundle"),
        Track("track_02", "Evening Calm", "Music/track_02.bundle")};
    // Starting from a valid choice that is not the first track makes the later fallback visible as
    // a second play in the log.
    data->Select(QStringLiteral("track_02"));
    Settle();
    ASSERT_EQ(music, QStringList{QStringLiteral("play track_02.wav")});

    data->Select(QStringLiteral("withdrawn"));
    Open();
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Well Done"));
    EXPECT_EQ(music, (QStringList{QStringLiteral("play track_02.wav"), QStringLiteral("play game_complete.wav")}));
    EXPECT_EQ(ListedIds(), (QStringList{QStringLiteral("track_01"), QStringLiteral("track_02")}));
    // The playing track has no entry in the list, so no entry may carry the mark in its place.
    for (SoundBgmItem* entry : Entries())
        EXPECT_FALSE(entry->On());

    PressBack();
    // With the last argument false, a parse error gives a discarded value instead of an exception;
    // is_object() is then false and the assertion prints the file's text.
    const auto stored = nlohmann::json::parse(ReadAll(RecordPath()).toStdString(), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << ReadAll(RecordPath()).toStdString();
    // The record held "withdrawn" when the dialog opened, so finding "jingle" here proves that the
    // fallback itself was stored. The empty default makes a missing key fail too.
    EXPECT_EQ(stored.value("bgmSelected", ""), "jingle");
}

TEST_F(SoundSettingDialogTest, WithMusicOffAChoiceIsOnlyRememberedAndPlaysOnceMusicIsOn)
{
    Settle();
    Open();
    ASSERT_EQ(music, QStringList{QStringLiteral("play track_01.wav")}) << "opening changes nothing";

    Tap("BgmToggle");
    EXPECT_FALSE(data->bgm);
    EXPECT_EQ(music.last(), QStringLiteral("stop"));

    // While music is off, the tap moves the label, the record and sound->bgm() to track_02, yet
    // the log keeps its two entries: play track_01, stop.
    TapTrack(QStringLiteral("track_02"));
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Evening Calm"));
    EXPECT_EQ(data->bgmSelected, QStringLiteral("track_02"));
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_02"));
    EXPECT_EQ(music, (QStringList{QStringLiteral("play track_01.wav"), QStringLiteral("stop")}));

    Tap("BgmToggle");
    EXPECT_TRUE(data->bgm);
    // Switching music on again starts the track chosen in the meantime, not track_01, which was
    // playing when it was switched off.
    EXPECT_EQ(music.last(), QStringLiteral("play track_02.wav"));
}

TEST_F(SoundSettingDialogTest, WithMusicOnAChosenTrackPlaysAtOnceAndTakesTheMarkFromTheOther)
{
    Settle();
    Open();
    ASSERT_TRUE(Entry(QStringLiteral("track_01")) && Entry(QStringLiteral("track_02")));
    EXPECT_TRUE(Entry(QStringLiteral("track_01"))->On());

    TapTrack(QStringLiteral("track_02"));
    // The change of track is a play directly after a play: no stop is logged between them.
    EXPECT_EQ(music, (QStringList{QStringLiteral("play track_01.wav"), QStringLiteral("play track_02.wav")}));
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Evening Calm"));
    EXPECT_TRUE(Entry(QStringLiteral("track_02"))->On());
    EXPECT_FALSE(Entry(QStringLiteral("track_01"))->On());

    // The chosen track again: it neither restarts nor loses its mark.
    TapTrack(QStringLiteral("track_02"));
    // Still the two plays from before; a restart would have added a third.
    EXPECT_EQ(music.size(), 2);
    EXPECT_TRUE(Entry(QStringLiteral("track_02"))->On());
}

TEST_F(SoundSettingDialogTest, TheEffectsSwitchActsOnTheEffectSourceAndTheRecord)
{
    Settle();
    Open();
    // findChild matches both type and object name and gives null if either differs, hence the
    // assertion before the pointer is used.
    auto* effects = Dialog()->findChild<Toggle*>(QStringLiteral("SfxToggle"));
    ASSERT_TRUE(effects);
    EXPECT_TRUE(effects->isOn());
    ASSERT_TRUE(sound->SfxSource()->IsEnabled());

    Tap("SfxToggle");
    EXPECT_FALSE(data->sfx);
    EXPECT_FALSE(sound->SfxSource()->IsEnabled());
    Tap("SfxToggle");
    EXPECT_TRUE(data->sfx);
    EXPECT_TRUE(sound->SfxSource()->IsEnabled());
    EXPECT_EQ(music, QStringList{QStringLiteral("play track_01.wav")}) << "the music does not hear of it";
}

TEST_F(SoundSettingDialogTest, TheServerOnlyTrackIsDownloadedKeptAndPlaysWhenChosen)
{
    // The answer is held back before the dialog opens, so that the entry can be examined while it
    // is fetching. The slash is added because the server knows files by request path, while the
    // track's uri has no leading slash.
    server->SetBehaviour(u'/' + kServedUri, ContentServer::Behaviour::Held);
    Settle();
    Show();
    // Waiting for the request to arrive proves that the dialog asked the server by itself, before
    // any tap on the track.
    ASSERT_TRUE(WaitFor([this] { return server->Count(u'/' + kServedUri) == 1; }));
    SoundBgmItem* served = Entry(QStringLiteral("track_03"));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->FetchState(), SoundBgmItem::State::Fetching);
    EXPECT_TRUE(Shown(served, "Downloading"));
    EXPECT_FALSE(Shown(served, "DownloadFailed"));
    EXPECT_FALSE(served->toggle()->interactable());
    TapTrack(QStringLiteral("track_03"));
    EXPECT_FALSE(served->On()) << "not to be chosen before it is there";

    server->Release(u'/' + kServedUri);
    // The wait ends on any state other than Fetching, so a failed download shows up as a wrong
    // state below and not as a timeout.
    ASSERT_TRUE(WaitFor([&] { return served->FetchState() != SoundBgmItem::State::Fetching; }));
    Settle();
    EXPECT_EQ(served->FetchState(), SoundBgmItem::State::Ready);
    EXPECT_FALSE(Shown(served, "Downloading"));
    EXPECT_FALSE(Shown(served, "DownloadFailed"));
    EXPECT_TRUE(served->toggle()->interactable());
    EXPECT_EQ(ReadAll(DownloadedPath(kServedUri)), ReadAll(ServedPath(kServedUri)));
    EXPECT_EQ(server->Count(u'/' + kServedUri), 1);
    // The shipped tracks are read from the device only.
    EXPECT_EQ(server->TotalCount(), 1);

    TapTrack(QStringLiteral("track_03"));
    // The id is waited for, not expected straight after the tap; the log and label are read once
    // the sound object has taken the track.
    ASSERT_TRUE(WaitFor([this] { return sound->bgm() == QStringLiteral("track_03"); }));
    EXPECT_EQ(music.last(), QStringLiteral("play track_03.wav"));
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Night Walk"));

    // Opened again, the entry finds its file on the device.
    PressBack();
    Open();
    EXPECT_EQ(Entry(QStringLiteral("track_03"))->FetchState(), SoundBgmItem::State::Ready);
    // The total is still 1 after the second opening, so the downloaded file was used without
    // asking the server again.
    EXPECT_EQ(server->TotalCount(), 1);
}

// A track that cannot be had shows the failed look and cannot be chosen, and
// leaves no file that would count as on the device; a later opening asks the
// server again.
struct UnobtainableTrack {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and it must be unique among the cases.
    const char* name;
    ContentServer::Behaviour behaviour;
    // The bytes placed in the served file before the dialog opens. In the two Serve cases they
    // alone are what makes the track unobtainable.
    QByteArray served;
};

// WithParamInterface adds GetParam() to a fixture that is already a test class, so these cases
// share the setup of the other tests here.
class SoundSettingUnobtainableTrackTest
    : public SoundSettingScreenTest
    , public testing::WithParamInterface<UnobtainableTrack> {};

TEST_P(SoundSettingUnobtainableTrackTest, ShowsTheFailedLookAndCannotBeChosen)
{
    const UnobtainableTrack& track = GetParam();
    // Both the served bytes and the server's behaviour must be in place before Open(), since
    // opening the dialog sends the request.
    WriteAll(ServedPath(kServedUri), track.served);
    server->SetBehaviour(u'/' + kServedUri, track.behaviour);
    Settle();
    Open();

    SoundBgmItem* entry = Entry(QStringLiteral("track_03"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->FetchState(), SoundBgmItem::State::Failed);
    EXPECT_TRUE(Shown(entry, "DownloadFailed"));
    EXPECT_FALSE(Shown(entry, "Downloading"));
    EXPECT_FALSE(entry->toggle()->interactable());
    // A leftover file would be taken for a downloaded track at the next opening, and the second
    // request checked at the end would not be made.
    EXPECT_FALSE(QFileInfo::exists(DownloadedPath(kServedUri)));

    TapTrack(QStringLiteral("track_03"));
    EXPECT_FALSE(entry->On());
    EXPECT_EQ(data->bgmSelected, QStringLiteral("track_01"));
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Morning Light"));
    EXPECT_EQ(music, QStringList{QStringLiteral("play track_01.wav")});
    // The other entries are unharmed.
    EXPECT_EQ(Entry(QStringLiteral("track_02"))->FetchState(), SoundBgmItem::State::Ready);

    PressBack();
    Open();
    // Two openings, two requests: the failure is not remembered across openings, nor is the
    // request repeated within one.
    EXPECT_EQ(server->Count(u'/' + kServedUri), 2);
}

// The hex escape \x03 ends at the space after it; a hex digit in that place would be read as part
// of the escape and change the bytes.
INSTANTIATE_TEST_SUITE_P(Cases, SoundSettingUnobtainableTrackTest,
    testing::Values(UnobtainableTrack{"MissingOnTheServer", ContentServer::Behaviour::NotFound, "qres"},
        UnobtainableTrack{"ServerError", ContentServer::Behaviour::ServerError, "qres"},
        UnobtainableTrack{"ErrorPageServedAsTheBundle", ContentServer::Behaviour::Serve,
            "<html><body>Service unavailable</body></html>"},
        UnobtainableTrack{"CutShortBundle", ContentServer::Behaviour::Serve, "qres\x01\x02\x03 and no more"}),
    [](const testing::TestParamInfo<UnobtainableTrack>& info) { return std::string(info.param.name); });

// A damaged file in the downloaded content (a disk error, an older broken
// download) is deleted and fetched again, so the track can be chosen and played.
TEST_F(SoundSettingDialogTest, ADamagedBundleOnTheDeviceIsDeletedAndFetchedAgain)
{
    // Planted before the dialog opens, so the entry finds a file at the right path whose content
    // cannot be used.
    WriteAll(DownloadedPath(kServedUri), "qres but cut short");
    Settle();
    Open();

    SoundBgmItem* entry = Entry(QStringLiteral("track_03"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->FetchState(), SoundBgmItem::State::Ready);
    // One request shows that the file's mere presence was not enough to count the track as ready.
    EXPECT_EQ(server->Count(u'/' + kServedUri), 1);
    const QByteArray stored = ReadAll(DownloadedPath(kServedUri));
    EXPECT_EQ(stored, ReadAll(ServedPath(kServedUri)));
    // Equal bytes show that the download is complete; loading them also shows that the served file
    // is a usable bundle.
    EXPECT_NE(AssetBundle::LoadFromMemory(stored), nullptr);

    TapTrack(QStringLiteral("track_03"));
    ASSERT_TRUE(WaitFor([this] { return sound->bgm() == QStringLiteral("track_03"); }));
    EXPECT_EQ(music.last(), QStringLiteral("play track_03.wav"));
}

// The damaged file has to go even when nothing replaces it, so deleting it must not depend on a
// successful download.
TEST_F(SoundSettingDialogTest, ADamagedBundleTheServerCannotReplaceIsDeletedAndFails)
{
    WriteAll(DownloadedPath(kServedUri), "qres but cut short");
    server->SetBehaviour(u'/' + kServedUri, ContentServer::Behaviour::NotFound);
    Settle();
    Open();

    EXPECT_EQ(Entry(QStringLiteral("track_03"))->FetchState(), SoundBgmItem::State::Failed);
    EXPECT_FALSE(QFileInfo::exists(DownloadedPath(kServedUri)));
}

// The choice and the switches take effect at once, reach the disk when the
// dialog goes, and are what the next run starts with.
TEST_F(SoundSettingDialogTest, TheBackKeySavesTheSwitchesAndTheChoiceForTheNextRun)
{
    Settle();
    Open();
    Tap("SfxToggle");
    TapTrack(QStringLiteral("track_02"));
    Tap("BgmToggle");
    // Read after all three taps: had a tap already written the record, the file would not differ
    // after closing and the next check would fail.
    const QByteArray beforeClose = ReadAll(RecordPath());

    PressBack();
    EXPECT_NE(ReadAll(RecordPath()), beforeClose) << "written when the dialog goes, not before";
    const auto stored = nlohmann::json::parse(ReadAll(RecordPath()).toStdString(), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << ReadAll(RecordPath()).toStdString();
    // The defaults are the opposite of what is expected, so a key missing from the file fails the
    // check as well.
    EXPECT_EQ(stored.value("sfx", true), false);
    EXPECT_EQ(stored.value("bgm", true), false);
    EXPECT_EQ(stored.value("bgmSelected", ""), "track_02");

    // A new run of the records over the same data folder.
    Database::Clear();
    Preferences::Reopen();
    LoadRecords();
    tracks = *Database::Find<BGMConfig>();
    // The pointer was set before Clear(), so it must be looked up again before anything reads the
    // record.
    data = Database::Find<SoundData>();
    ASSERT_TRUE(data);
    // Checked before the dialog opens, so the values can only have come from the loaded records
    // and not from the dialog's switches.
    EXPECT_FALSE(data->sfx);
    EXPECT_FALSE(data->bgm);
    EXPECT_EQ(data->bgmSelected, QStringLiteral("track_02"));

    Open();
    EXPECT_FALSE(Dialog()->findChild<Toggle*>(QStringLiteral("SfxToggle"))->isOn());
    EXPECT_FALSE(Dialog()->findChild<Toggle*>(QStringLiteral("BgmToggle"))->isOn());
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Evening Calm"));
    EXPECT_TRUE(Entry(QStringLiteral("track_02"))->On());
    EXPECT_FALSE(Entry(QStringLiteral("track_01"))->On());
}

TEST_F(SoundSettingDialogTest, TheCloseButtonClosesOnceAndSaves)
{
    Settle();
    Open();
    TapTrack(QStringLiteral("track_02"));
    Tap("CloseButton");
    // The second tap follows with no wait between, while the first is still being acted on; the
    // dialog must still go away and save normally.
    Tap("CloseButton");
    EXPECT_TRUE(StepUntil([this] { return Removed(); }));
    const auto stored = nlohmann::json::parse(ReadAll(RecordPath()).toStdString(), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("bgmSelected", ""), "track_02");
}

TEST_F(SoundSettingDialogTest, AnEmptyTrackListShowsNothingAndPlaysNothing)
{
    // Emptied before Settle(), so no track has started by the time the dialog opens and the log
    // can stay empty throughout.
    tracks.items.clear();
    Settle();
    EXPECT_TRUE(music.isEmpty());

    Open();
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->scrollView()->count(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(SelectedLabel(), QString());
    // Two taps bring the switch back to where it was. With no track to act on, neither a stop nor
    // a play is logged.
    Tap("BgmToggle");
    Tap("BgmToggle");
    EXPECT_TRUE(music.isEmpty());

    PressBack();
    const auto stored = nlohmann::json::parse(ReadAll(RecordPath()).toStdString(), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    // An unknown choice is replaced by the first track, but an empty list has no first track, so
    // the stored id is left as it was.
    EXPECT_EQ(stored.value("bgmSelected", ""), "track_01") << "the choice waits for its track to come back";
}

// Entries are reused as the list scrolls: each shows the state of the track it
// now stands for, never that of the track it showed before.
TEST_F(SoundSettingDialogTest, ScrolledEntriesShowTheStateOfTheirOwnTrack)
{
    tracks.items.clear();
    for (int number = 1; number <= 9; ++number) {
        // Odd numbers get a shipped bundle and even ones a missing file, so t1, t3, t5, t7 and t9
        // end Ready while t2, t4, t6 and t8 fail. Neighbours differ, which exposes an entry that
        // keeps the state of its former track.
        const bool had = number % 2 == 1;
        tracks.items.push_back({QStringLiteral("t%1").arg(number), QStringLiteral("Tune %1").arg(number),
            had ? QStringLiteral("Music/track_02.bundle") : QStringLiteral("Music/missing_%1.bundle").arg(number),
            false});
    }
    // The missing tracks' answers wait, so entries are reused while they fetch.
    for (int number = 2; number <= 9; number += 2)
        server->SetBehaviour(QStringLiteral("/Music/missing_%1.bundle").arg(number), ContentServer::Behaviour::Held);
    Settle();
    const ViewBuilderPtr builder = Show();
    // The slide-in must be over before the drag points are worked out, because they are mapped to
    // screen positions and the view is still moving until then.
    ASSERT_TRUE(StepUntil([&] { return builder->view && !builder->adding.IsRunning(); }));
    RecyclingList* list = Dialog()->scrollView();
    ASSERT_TRUE(list);
    const QPointF bottom = list->mapToItem(Root(), QPointF(list->width() / 2, list->height() - 20));
    const QPointF top = list->mapToItem(Root(), QPointF(list->width() / 2, 20));
    // Stops early once the end is reached; if three drags are not enough, the assertion after the
    // loop reports it.
    for (int drag = 0; drag < 3 && list->position() < list->MaxPosition(); ++drag) {
        finger->Drag(bottom, top, 8);
        RunFor(1.0f);
    }
    ASSERT_EQ(list->position(), list->MaxPosition());
    // Released only after scrolling, so answers arrive when entries may already stand for other
    // tracks than those that asked.
    for (int number = 2; number <= 9; number += 2)
        server->Release(QStringLiteral("/Music/missing_%1.bundle").arg(number));
    ASSERT_TRUE(WaitFor([this] { return !AnyFetching(); }));
    Settle();

    ASSERT_TRUE(Entry(QStringLiteral("t9")));
    for (SoundBgmItem* entry : Entries()) {
        // The index refers to the displayed items, so the expected state and name come from the
        // track the entry stands for now.
        const BGMConfig::Item& track = Dialog()->DisplayItems()[std::size_t(entry->index())];
        SCOPED_TRACE(track.id.toStdString());
        const bool had = track.uri == QStringLiteral("Music/track_02.bundle");
        EXPECT_EQ(entry->FetchState(), had ? SoundBgmItem::State::Ready : SoundBgmItem::State::Failed);
        EXPECT_EQ(Shown(entry, "DownloadFailed"), !had);
        auto* name = entry->findChild<QQuickItem*>(QStringLiteral("TrackName"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->property("text").toString(), track.name);
    }
    TapTrack(QStringLiteral("t9"));
    EXPECT_EQ(data->bgmSelected, QStringLiteral("t9"));
    EXPECT_EQ(SelectedLabel(), QStringLiteral("Tune 9"));
}

TEST_F(SoundSettingDialogTest, SlidesInFromTheLeftAndOutToTheRight)
{
    Settle();
    const ViewBuilderPtr builder = Show();
    // Waits just until the view exists and then runs one step, to catch it left of its resting
    // place at x = 0.
    ASSERT_TRUE(StepUntil([&] { return builder->view != nullptr; }));
    Step();
    EXPECT_LT(LocalPosition(builder->view).x(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return !builder->adding.IsRunning(); }));
    EXPECT_FLOAT_EQ(LocalPosition(builder->view).x(), 0.0f);

    // The key is sent directly and only six frames run, so the view is caught on its way out:
    // already right of 0 but not yet removed.
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFrames(6);
    ASSERT_TRUE(builder->view);
    EXPECT_GT(LocalPosition(builder->view).x(), 0.0f);
    EXPECT_TRUE(StepUntil([this] { return Removed(); }));
}
