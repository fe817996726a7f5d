#pragma once

#include "support/ContentServer.h"
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "framework/registry/Ref.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Toggle.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"
#include "services/sound/AudioSource.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundBgmItem.h"
#include "services/sound/SoundData.h"
#include "services/sound/SoundSettingDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>
#include <typeindex>

// Readable failures for the texts compared here.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Writes down what the music source would sound: "play <clip file>" for a clip
// started from its beginning, "stop" for a clip cut off. The switches are the
// real ones of AudioSource.
class MusicRecorder : public AudioSource {
public:
    explicit MusicRecorder(QStringList* log)
        : log_(log)
    {}

protected:
    void StartClip(const QString& clip) override
    {
        *log_ << QStringLiteral("play ") + QFileInfo(clip).fileName();
        sounding_ = true;
    }
    void StopAll() override
    {
        if (sounding_)
            *log_ << QStringLiteral("stop");
        sounding_ = false;
    }
    void StartOneShot(const QString&, float) override {}

private:
    QStringList* log_;
    bool sounding_ = false;
};

// The shipped game booted with its shipped records in this test's data folder,
// the shipped music in the built-in content, and the repository's content
// server folder (the server-only track) copied to a real server on 127.0.0.1.
// The sound service records its music instead of sounding it. `tracks` is the
// track list in force: a copy of the shipped one that a test may change
// before it opens the dialog.
class SoundSettingScreenTest : public ShippedGameTest {
protected:
    static inline const QString kDialog = QString::fromUtf8(SoundSettingDialog::kViewName);
    static inline const QString kServedUri = QStringLiteral("Music/track_03.bundle");

    void SetUp() override
    {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(served_.isValid());
        const QByteArray track
            = ReadAll(RepositoryRoot() + QStringLiteral("/content-server/") + kServedUri);
        ASSERT_TRUE(track.startsWith("qres")) << "the served track is made by tools/make_audio.py";
        WriteAll(ServedPath(kServedUri), track);
        server = std::make_unique<ContentServer>(served_.path());
        ASSERT_TRUE(server->Start());
        assetsConfig_.remoteUrl = server->BaseUrl() + u'/';
        assetsConfig_.timeoutSeconds = 2.0f;
        LoadRecords();
        tracks = *Database::Find<BGMConfig>();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{assetsConfig_.Type().id, &assetsConfig_}, {tracks.Type().id, &tracks}},
            DatabaseSource::HIGH_PRIORITY));
        data = Database::Find<SoundData>();
        ASSERT_TRUE(data);
        ReplaceSound();
    }

    void TearDown() override
    {
        ShippedGameTest::TearDown();
        server.reset();
    }

    static QString RepositoryRoot()
    {
        return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
    }

    QString ServedPath(const QString& uri) const { return QDir(served_.path()).filePath(uri); }

    // The sound service in force is one on recording sources; it starts, and
    // plays the chosen track, on the next frame.
    void ReplaceSound()
    {
        if (Sound* shipped = Ref::Find<Sound>())
            Loop().Destroy(shipped);
        Ref::Map().erase(std::type_index(typeid(Sound)));
        sound = CreateComponent<Sound>(Root(), [this](Sound& s) {
            s.SetSources(std::make_unique<MusicRecorder>(&music), nullptr);
        });
    }

    // Frames until every file read has come back and the view system is still.
    void Settle()
    {
        for (int frame = 0; frame < 8; ++frame) {
            QThreadPool::globalInstance()->waitForDone();
            Step();
        }
    }

    // Opens the dialog and steps until it has slid in and every entry has
    // finished fetching its track.
    SoundSettingDialog* Open()
    {
        const ViewBuilderPtr builder = Show();
        EXPECT_TRUE(StepUntil([&] { return builder->view && !builder->adding.IsRunning(); }));
        auto* dialog = FindOpenView<SoundSettingDialog>(kDialog);
        EXPECT_TRUE(dialog);
        EXPECT_TRUE(WaitFor([this] { return !AnyFetching(); }));
        Settle();
        return dialog;
    }

    // Asks for the dialog; it loads and slides in over the next frames.
    ViewBuilderPtr Show()
    {
        removed_ = std::make_shared<bool>(false);
        ViewBuilderPtr builder = Views::AddView(kDialog);
        builder->EventRemove([removed = removed_] { *removed = true; });
        return builder;
    }

    // The dialog last asked for has been removed (its record written).
    bool Removed() const { return removed_ && *removed_; }

    // The back key, then frames until the dialog has gone.
    void PressBack()
    {
        TapKey(QuickWindow(), Qt::Key_Escape);
        EXPECT_TRUE(StepUntil([this] { return Removed(); }));
    }

    SoundSettingDialog* Dialog() const { return FindOpenView<SoundSettingDialog>(kDialog); }

    // The live entries that show a track, in list order.
    std::vector<SoundBgmItem*> Entries() const
    {
        std::vector<SoundBgmItem*> entries;
        SoundSettingDialog* dialog = Dialog();
        if (!dialog || !dialog->scrollView())
            return entries;
        for (int index = 0; index < dialog->scrollView()->count(); ++index)
            for (QQuickItem* item : dialog->scrollView()->Items())
                if (dialog->scrollView()->IndexOf(item) == index)
                    entries.push_back(qobject_cast<SoundBgmItem*>(item));
        return entries;
    }

    // The live entry of the track `id`; nothing when the list does not show it.
    SoundBgmItem* Entry(const QString& id) const
    {
        SoundSettingDialog* dialog = Dialog();
        for (SoundBgmItem* entry : Entries())
            if (entry && dialog->DisplayItems()[std::size_t(entry->index())].id == id)
                return entry;
        return nullptr;
    }

    QStringList ListedIds() const
    {
        QStringList ids;
        for (SoundBgmItem* entry : Entries())
            ids << (entry ? Dialog()->DisplayItems()[std::size_t(entry->index())].id : QStringLiteral("?"));
        return ids;
    }

    bool AnyFetching() const
    {
        for (SoundBgmItem* entry : Entries())
            if (entry && entry->FetchState() == SoundBgmItem::State::Fetching)
                return true;
        return false;
    }

    // A tap on the middle of an item, as the player taps it.
    void Tap(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        finger->Click(item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)));
        Settle();
    }
    void Tap(const char* name) { Tap(Dialog() ? Dialog()->findChild<QQuickItem*>(QString::fromUtf8(name)) : nullptr); }
    void TapTrack(const QString& id) { Tap(Entry(id) ? Entry(id)->toggle() : nullptr); }

    QString SelectedLabel() const
    {
        auto* label = Dialog()->findChild<QQuickItem*>(QStringLiteral("SelectedBGM"));
        return label ? label->property("text").toString() : QStringLiteral("<no label>");
    }

    static bool Shown(const SoundBgmItem* entry, const char* part)
    {
        auto* item = entry->findChild<QQuickItem*>(QString::fromUtf8(part));
        return item && item->isVisible();
    }

    QString RecordPath() const { return DataFolder() + QStringLiteral("/Data/Meridian_SoundData.json"); }
    QString DownloadedPath(const QString& uri) const { return AssetLocation::GetDownloadedUri(uri); }

    std::unique_ptr<ContentServer> server;
    BGMConfig tracks;
    SoundData* data = nullptr;
    Sound* sound = nullptr;
    QStringList music;

private:
    QTemporaryDir served_;
    AssetsConfig assetsConfig_;
    std::shared_ptr<bool> removed_;
};
