/*
 * Sound tests that replace audio output with sources writing what they would play into string
 * lists, so that a whole sequence of music and effects is checked by comparing lists. The fixture
 * loads the sound records from the built-in configuration and registers the same objects with the
 * Database; a test edits them, usually before it adds the sound, and then calls the service. Track
 * loads finish over several frames, so the music checks come after a settling loop. The button
 * tests add a touch pointer and a layout on top of this and count the recorded click shots.
 */
#include "support/GameTest.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Button.h"
#include "services/dialogs/ButtonLabel.h"
#include "services/dialogs/Pool.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/ButtonSFX.h"
#include "services/sound/QtAudioSources.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "services/sound/SoundName.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QThreadPool>

namespace {

// Writes down what a source would sound instead of sounding it: "play <file>"
// (a clip from its beginning), "stop" (of a clip that sounds), "shot <file>"
// (a one-shot). The switches are the real ones of AudioSource.
class RecordingSource : public AudioSource {
public:
    // The list is borrowed, so it must outlive the source.
    explicit RecordingSource(QStringList* log)
        : log_(log)
    {}

protected:
    void StartClip(const QString& clip) override
    {
        *log_ << QStringLiteral("play ") + QFileInfo(clip).fileName();
        // Starting a clip over a sounding one writes only another "play", so a change of track
        // shows no "stop" unless StopAll is called as well.
        sounding_ = true;
    }
    void StopAll() override
    {
        // Stopping a silent source leaves no entry, so a recorded "stop" means that music was
        // really cut off.
        if (sounding_)
            *log_ << QStringLiteral("stop");
        sounding_ = false;
    }
    // A one-shot leaves sounding_ alone: a later StopAll writes no "stop" on its account.
    void StartOneShot(const QString& clip, float) override
    {
        *log_ << QStringLiteral("shot ") + QFileInfo(clip).fileName();
    }

private:
    QStringList* log_;
    bool sounding_ = false;
};

} // namespace

// Readable failures for the texts and lists compared here.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The shipped sound configuration and the shipped music bundles in the
// built-in content, with the runner and the cache live and no content server.
class SoundTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        AddRunner();
        AddCaching();
        assets_.LoadFolder(QStringLiteral(":/assets/config"));
        effects_ = assets_.Find<SFXConfig>(QStringLiteral("SFXConfig"));
        tracks_ = assets_.Find<BGMConfig>(QStringLiteral("BGMConfig"));
        data_ = assets_.Find<SoundData>(QStringLiteral("SoundData"));
        // The three lookups must have succeeded before the records are dereferenced for their type
        // ids below.
        ASSERT_NE(effects_, nullptr);
        ASSERT_NE(tracks_, nullptr);
        ASSERT_NE(data_, nullptr);
        // The map holds the addresses of the loaded records, so a test that edits data_ or tracks_
        // changes what the service works with.
        DatabaseSource::Records records{
            {effects_->Type().id, effects_}, {tracks_->Type().id, tracks_}, {data_->Type().id, data_}};
        Database::AddSource(std::make_shared<DatabaseSource>(records, DatabaseSource::LOW_PRIORITY));
    }

    // A Sound on recording sources, started, with its first track loaded.
    Sound* AddSound()
    {
        // The recording sources are handed over in the creation callback, before the frames in
        // which the sound starts and loads its track. Music and effects get separate lists, so
        // neither disturbs the order checked in the other.
        auto* sound = CreateComponent<Sound>(Root(), [this](Sound& s) {
            s.SetSources(
                std::make_unique<RecordingSource>(&music_), std::make_unique<RecordingSource>(&effectsPlayed_));
        });
        Settle();
        return sound;
    }

    // Lets every load in flight finish: file reads run on pool threads and
    // hand back in the next frame.
    void Settle()
    {
        // Waiting before each step makes sure that finished reads are there to be handed back in
        // that frame. Several rounds are needed because a result handed back in one frame may
        // start further work.
        for (int frame = 0; frame < 8; ++frame) {
            QThreadPool::globalInstance()->waitForDone();
            Step();
        }
    }

    AssetDatabase assets_;
    SFXConfig* effects_ = nullptr;
    BGMConfig* tracks_ = nullptr;
    SoundData* data_ = nullptr;
    QStringList music_;
    QStringList effectsPlayed_;
};

TEST_F(SoundTest, StartPlaysTheChosenTrackFromItsBundleOnALoop)
{
    // Chosen before the sound is added, because the start is what picks the track up.
    data_->bgmSelected = QStringLiteral("track_02");
    Sound* sound = AddSound();

    EXPECT_EQ(sound->bgm(), QStringLiteral("track_02"));
    // The list must hold exactly this entry: playing the first track before the chosen one would
    // add a line and fail here.
    EXPECT_EQ(music_, QStringList{QStringLiteral("play track_02.wav")});
    EXPECT_TRUE(sound->BgmSource()->IsLooping());
    // The player reads the clip from the loaded bundle.
    QFile clip(sound->BgmSource()->Clip());
    // Opening the path that the source holds proves that it leads to readable data; "RIFF" is the
    // tag at the head of a WAV file.
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly)) << clip.fileName().toStdString();
    EXPECT_TRUE(clip.read(4) == "RIFF");
}

TEST_F(SoundTest, WhileMusicIsOffTrackChangesAreOnlyRememberedUntilItIsTurnedOn)
{
    data_->bgm = false;
    Sound* sound = AddSound();
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));

    // The result flow's switch to the jingle and back.
    sound->PlayBGM(SoundName::BGM_GAME_COMPLETE);
    Settle();
    EXPECT_EQ(sound->bgm(), SoundName::BGM_GAME_COMPLETE);
    // Without an argument PlayBGM goes back to the chosen track, here track_01, and not to the one
    // requested last.
    sound->PlayBGM();
    Settle();
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));
    // The current id has changed twice by now, yet nothing may have been started.
    EXPECT_TRUE(music_.isEmpty()) << music_.join(u',').toStdString();

    // Turning music on starts the track remembered last, track_01; the jingle requested in between
    // must not turn up.
    data_->bgm = true;
    sound->SetActiveBGM(true);
    Settle();
    EXPECT_EQ(music_, QStringList{QStringLiteral("play track_01.wav")});
}

TEST_F(SoundTest, OnlyAnotherTrackRestartsTheMusic)
{
    Sound* sound = AddSound();
    ASSERT_EQ(music_, QStringList{QStringLiteral("play track_01.wav")});

    // Both calls come out at track_01, which already plays, so neither may restart it.
    sound->PlayBGM(QStringLiteral("track_01"));
    sound->PlayBGM();
    Settle();
    EXPECT_EQ(music_.size(), 1);

    sound->PlayBGM(SoundName::BGM_GAME_COMPLETE);
    // Settling between the two requests lets the jingle load and start; otherwise the switch back
    // could overtake it and the jingle might never be recorded.
    Settle();
    sound->PlayBGM();
    Settle();
    EXPECT_EQ(music_,
        (QStringList{QStringLiteral("play track_01.wav"), QStringLiteral("play game_complete.wav"),
            QStringLiteral("play track_01.wav")}));
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));
}

TEST_F(SoundTest, TurningMusicOffStopsItAndOnAgainStartsTheTrackFromTheBeginning)
{
    Sound* sound = AddSound();
    // Drops the "play" of the start, so that the lists below hold only what the switches cause.
    music_.clear();

    sound->SetActiveBGM(false);
    // Resuming while music is off must do nothing: the list below has one "stop" and no "play".
    sound->ResumeBGM();
    Settle();
    EXPECT_EQ(music_, QStringList{QStringLiteral("stop")});
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));

    sound->SetActiveBGM(true);
    Settle();
    // The second entry comes from StartClip, so the track begins anew instead of going on from
    // where it was cut.
    EXPECT_EQ(music_, (QStringList{QStringLiteral("stop"), QStringLiteral("play track_01.wav")}));
}

TEST_F(SoundTest, AChosenTrackThatIsNotListedFallsBackToTheFirst)
{
    // Ids are matched exactly: a different case or a leading space is enough to miss track_02 and
    // land on track_01.
    for (const char* chosen : {"", "no_such_track", "TRACK_02", " track_02"}) {
        SCOPED_TRACE(chosen);
        data_->Select(QString::fromUtf8(chosen));
        ASSERT_NE(tracks_->GetBGM(), nullptr);
        EXPECT_EQ(tracks_->GetBGM()->id, QStringLiteral("track_01"));
    }
    // The last choice of the loop is still set, so the service is started with an unlisted track
    // as well.
    Sound* sound = AddSound();
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));

    // With no items there is no first track to fall back to, and the result is null.
    BGMConfig none;
    EXPECT_EQ(none.GetBGM(), nullptr);
}

TEST_F(SoundTest, TheMusicListOffersOnlyTheTracksThatAreNotHidden)
{
    QStringList shown;
    for (const BGMConfig::Item& item : tracks_->DisplayItems())
        shown << item.id;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("track_01"), QStringLiteral("track_02"), QStringLiteral("track_03")}));
    // Hidden tracks still play by id.
    ASSERT_NE(tracks_->Find(SoundName::BGM_GAME_COMPLETE), nullptr);
    // Valid positions run from 0 to count() - 1; the first position past the end and the one
    // before the start both give null.
    EXPECT_EQ(tracks_->GetAt(tracks_->count()), nullptr);
    EXPECT_EQ(tracks_->GetAt(-1), nullptr);
}

TEST_F(SoundTest, ATrackThatCannotBeHadLeavesTheMusicAsItWas)
{
    // This file does exist, so the "broken" case has to fail on its content and not on a missing
    // file.
    QFile broken(DataPaths::DataPath(QStringLiteral("DownloadContent/Music/broken.bundle")));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(broken).path()));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("RIFF but not a bundle");
    // Closing flushes the text to disk before a load can read it.
    broken.close();
    // The extra tracks go to the end of the list, which keeps track_01 the first and the one that
    // starts.
    tracks_->items.push_back(
        {QStringLiteral("missing"), QStringLiteral("Missing"), QStringLiteral("Music/missing.bundle"), false});
    tracks_->items.push_back(
        {QStringLiteral("broken"), QStringLiteral("Broken"), QStringLiteral("Music/broken.bundle"), false});
    // The file name is that of a track that plays elsewhere in these tests; what sets this entry
    // apart is the leading ".." that climbs out of the folder.
    tracks_->items.push_back(
        {QStringLiteral("outside"), QStringLiteral("Outside"), QStringLiteral("../Music/track_02.bundle"), false});
    Sound* sound = AddSound();
    const QString clip = sound->BgmSource()->Clip();

    // Four ways to fail: an id not in the list, a listed track with no file, a file that is no
    // bundle, and a path that leaves the folder.
    for (const char* track : {"not_listed", "missing", "broken", "outside"}) {
        SCOPED_TRACE(track);
        sound->PlayBGM(QString::fromUtf8(track));
        Settle();
        // The id, the clip and the recording are all compared, since a failed load must not leave
        // the service naming one track while it sounds another.
        EXPECT_EQ(sound->bgm(), QStringLiteral("track_01"));
        EXPECT_EQ(sound->BgmSource()->Clip(), clip);
        EXPECT_EQ(music_, QStringList{QStringLiteral("play track_01.wav")});
    }
}

TEST_F(SoundTest, EffectsPlayByNameEveryTimeAndOnlyWhileOn)
{
    // Set before the start, so the service begins with effects off.
    data_->sfx = false;
    Sound* sound = AddSound();
    sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    EXPECT_TRUE(effectsPlayed_.isEmpty());

    sound->SetActiveSFX(true);
    sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    // The same effect twice in a row gives two shots; unlike music, a repeat is not swallowed.
    sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    sound->PlaySFX(SoundName::SFX_PIECE_PLACE);
    // The wrong case and the null name match no effect and are passed over, so five calls leave
    // three shots. No settling is needed, as a shot is recorded within the call.
    sound->PlaySFX(QStringLiteral("Button_Click"));
    sound->PlaySFX(QString());
    EXPECT_EQ(effectsPlayed_,
        (QStringList{QStringLiteral("shot button_click.wav"), QStringLiteral("shot button_click.wav"),
            QStringLiteral("shot piece_place.wav")}));

    sound->SetActiveSFX(false);
    sound->PlaySFX(SoundName::SFX_PIECE_PLACE);
    EXPECT_EQ(effectsPlayed_.size(), 3);
    // The music does not hear about effects.
    EXPECT_EQ(music_, QStringList{QStringLiteral("play track_01.wav")});
}

TEST_F(SoundTest, EveryConfiguredEffectIsAFileOfTheBuiltInContent)
{
    // Without this an empty configuration would pass, since the loop would check nothing.
    ASSERT_FALSE(effects_->items.empty());
    for (const SFXConfig::Item& effect : effects_->items) {
        SCOPED_TRACE(effect.name.toStdString());
        QFile clip(QDir(DataPaths::ContentFolder()).filePath(effect.clip));
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        EXPECT_TRUE(clip.read(4) == "RIFF");
    }
    // The names that code plays by must be in the configuration too, because an unknown name is
    // silent and the mistake would go unnoticed.
    for (const QString& name : {SoundName::SFX_BUTTON_CLICK, SoundName::SFX_PIECE_PLACE})
        EXPECT_NE(effects_->Find(name), nullptr) << name.toStdString();
}

// A track the game does not ship must be on the content server's folder, or
// the music list would offer it and fail it for every player.
TEST_F(SoundTest, EveryConfiguredTrackIsShippedOrServedAsABundleOfItsOwnClip)
{
    // The path starts from this source file's own folder, tests/services, so two steps up lead to
    // the repository root.
    const QString served = QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
        + QStringLiteral("/../../content-server"));
    ASSERT_FALSE(tracks_->items.empty());
    for (const BGMConfig::Item& track : tracks_->items) {
        SCOPED_TRACE(track.id.toStdString());
        QFile file(QDir(DataPaths::ContentFolder()).filePath(track.uri));
        // The content folder comes first; the server's folder is tried just for tracks that are
        // not shipped.
        if (!file.exists())
            file.setFileName(QDir(served).filePath(track.uri));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << track.uri.toStdString();
        const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(file.readAll());
        ASSERT_NE(bundle, nullptr);
        // The clip is named after its bundle: "Music/track_02.bundle" must hold "track_02.wav" and
        // nothing else.
        EXPECT_EQ(bundle->AllAssetNames(), QStringList{QFileInfo(track.uri).baseName() + QStringLiteral(".wav")});
    }
    EXPECT_FALSE(QFile::exists(QDir(DataPaths::ContentFolder()).filePath(QStringLiteral("Music/track_03.bundle"))))
        << "the server-only track must not ship, or its download is never tried";
}

TEST_F(SoundTest, WithoutAnAudioOutputTheGameRunsSilentAndWarnsOnce)
{
    // With an output present no warning is due, so the count below would not hold.
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has an audio output";
    LogCapture log;
    // The warning is given once per process, so a test run earlier may have used it up; then none
    // is expected here.
    const bool warnedBefore = QtAudio::HasWarned();

    // No recording sources are set, so the service falls back on its own ones.
    auto* sound = CreateComponent<Sound>(Root());
    Settle();
    sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    sound->PlayBGM(QStringLiteral("track_02"));
    Settle();

    // The track still changes with nothing to play it on, so code that asks for the current track
    // sees the same as on a machine with sound.
    EXPECT_EQ(sound->bgm(), QStringLiteral("track_02"));
    EXPECT_EQ(
        log.Count(QStringLiteral("No audio output on this machine: the game plays no sound")), warnedBefore ? 0 : 1);
}

// Buttons of a test layout, clicked with real pointer events.
class ButtonSFXTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        input_.Attach(QuickWindow());
        finger_ = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
        sound_ = AddSound();
        QString error;
        layout_ = Scene::Instantiate(QStringLiteral("Test/Sound/ButtonSounds"), Root(), &error);
        ASSERT_NE(layout_, nullptr) << error.toStdString();
        // One frame lets the components of the new layout start before the first click.
        Step();
    }

    // Undone in reverse: the pointer goes first, then the input lets go of the window, and both
    // happen before the base fixture takes its parts down.
    void TearDown() override
    {
        finger_.reset();
        input_.Detach();
        SoundTest::TearDown();
    }

    // Looks the object name up at any depth and returns null when nothing of type T has it, which
    // the test of the destroyed component relies on.
    template <class T = QQuickItem>
    T* Find(const char* name)
    {
        return layout_->findChild<T*>(QString::fromUtf8(name));
    }

    int Clicks() const { return int(effectsPlayed_.count(QStringLiteral("shot button_click.wav"))); }

    PointerInput input_;
    std::unique_ptr<Pointer> finger_;
    Sound* sound_ = nullptr;
    QQuickItem* layout_ = nullptr;
};

// The counts are running totals: 1, then 2, then still 2 for the button without the component and
// for the click with effects off.
TEST_F(ButtonSFXTest, ClickingAButtonThatCarriesItPlaysTheClick)
{
    finger_->Click({150, 100}); // the text button: its own parent button
    EXPECT_EQ(Clicks(), 1);
    finger_->Click({550, 100}); // a button named in the editor
    EXPECT_EQ(Clicks(), 2);
    finger_->Click({150, 500}); // no sound component
    EXPECT_EQ(Clicks(), 2);

    sound_->SetActiveSFX(false);
    finger_->Click({150, 100});
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ButtonSFXTest, ADestroyedSoundComponentLeavesTheButtonWorkingButSilent)
{
    auto* button = Find<Button>("farButton");
    int clicked = 0;
    button->AddClickListener(nullptr, [&clicked] { ++clicked; });

    // The component is gone only after a frame, hence the step and the check before clicking.
    Loop().Destroy(Find("farSound"));
    Step();
    ASSERT_EQ(Find("farSound"), nullptr);
    finger_->Click({550, 100});
    // The listener shows that the click did reach the button, so the zero below means silence and
    // not a missed tap.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Clicks(), 0);
}

// A dialog button taken from a pool is labelled anew on every use; its click
// sound belongs to its template and must survive every re-labelling.
TEST_F(ButtonSFXTest, APooledDialogButtonClicksOnEveryReuse)
{
    auto* pool
        = CreateComponent<Pool>(Root(), [](Pool& pool) { pool.setPattern(QStringLiteral("Views/DialogButtonBlue")); });
    SetLocalPosition(pool, {0, -400});
    QStringList actions;
    for (const char* label : {"Yes", "Again"}) {
        SCOPED_TRACE(label);
        ButtonLabel* button = pool->Create<ButtonLabel>();
        ASSERT_NE(button, nullptr);
        Step();
        button->SetLabel(QString::fromUtf8(label));
        button->SetActionClick([&actions, label] { actions << QString::fromUtf8(label); });
        // Taken anew in each round, so each use must add exactly one click sound.
        const int before = Clicks();
        finger_->Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
        EXPECT_EQ(Clicks(), before + 1);
        pool->Recycle(button);
        Step();
    }
    // Each action ran once. Had the first one stayed on the reused button, the second click would
    // have written "Yes" again.
    EXPECT_EQ(actions, (QStringList{"Yes", "Again"}));
}
