#include "support/ContentServer.h"
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "framework/boot/BootstrapConfig.h"
#include "framework/registry/Caching.h"
#include "platform/json/AssetJson.h"
#include "platform/render/SpriteImage.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Toggle.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/background/BackgroundConfig.h"
#include "services/background/BackgroundData.h"
#include "services/background/BackgroundItemView.h"
#include "services/background/BackgroundSettingDialog.h"
#include "services/background/BackgroundView.h"
#include "views/boot/AddViewBootTask.h"
#include "views/config/ViewsConfig.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

const QString kRed = QStringLiteral("Backgrounds/red.png");
const QString kServedBlue = QStringLiteral("Backgrounds/blue.png");
const QString kMissing = QStringLiteral("Backgrounds/missing.png");
const QString kGreen = QStringLiteral("Backgrounds/green.png");

QByteArray Picture(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

SpriteImage* MainPictureOf(BackgroundView* view)
{
    return view->findChild<SpriteImage*>(QStringLiteral("BackgroundPicture"));
}

// The colour an image shows: its sprite's texture at the centre; invalid with no picture.
QColor Shown(const SpriteImage* image)
{
    if (!image || !image->GetSprite() || !image->GetSprite()->Texture())
        return {};
    const QImage texture = image->GetSprite()->Texture()->Pixels();
    return texture.pixelColor(texture.width() / 2, texture.height() / 2);
}

// The shipped game with backgrounds of the test's own: red and green built in
// (a temporary content folder), blue only on a real server on 127.0.0.1, and
// one picture that exists nowhere, in the list order red, blue, missing, green.
class BackgroundTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(builtIn_.isValid() && served_.isValid());
        DataPaths::SetContentFolder(builtIn_.path());
        WriteAll(QDir(builtIn_.path()).filePath(kRed), Picture(Qt::red));
        WriteAll(QDir(builtIn_.path()).filePath(kGreen), Picture(Qt::green));
        WriteAll(QDir(served_.path()).filePath(kServedBlue), Picture(Qt::blue));
        server_ = std::make_unique<ContentServer>(served_.path());
        ASSERT_TRUE(server_->Start());
        assetsConfig_.remoteUrl = server_->BaseUrl() + u'/';
        assetsConfig_.timeoutSeconds = 0.5f;
        config_.items = {{kRed, true}, {kServedBlue, false}, {kMissing, false}, {kGreen, true}};
    }

    void TearDown() override
    {
        ShippedGameTest::TearDown();
        server_.reset();
        DataPaths::SetContentFolder(QString());
    }

    // One start of the game's records over this data folder, with the test's backgrounds in force.
    void Boot()
    {
        Database::Clear();
        Preferences::Reopen();
        LoadRecords();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{config_.Type().id, &config_}, {assetsConfig_.Type().id, &assetsConfig_}},
            DatabaseSource::HIGH_PRIORITY));
    }

    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Meridian_BackgroundData.json"); }
    static BackgroundData& Data() { return *Database::Find<BackgroundData>(); }

    BackgroundView* OpenBackground()
    {
        Views::AddView<BackgroundView>();
        EXPECT_TRUE(StepUntil([] { return Views::FindView<BackgroundView>(); }));
        return Views::FindView<BackgroundView>();
    }

    static SpriteImage* MainPicture(BackgroundView* view) { return MainPictureOf(view); }

    // Opens the dialog and steps until it has slid in and takes taps.
    BackgroundSettingDialog* OpenDialog()
    {
        const ViewBuilderPtr builder = Views::AddView<BackgroundSettingDialog>();
        EXPECT_TRUE(StepUntil([&] { return builder->view && !builder->adding.IsRunning(); }));
        return qobject_cast<BackgroundSettingDialog*>(builder->view.data());
    }

    static SpriteImage* Preview(BackgroundSettingDialog* dialog)
    {
        return dialog->findChild<SpriteImage*>(QStringLiteral("BackgroundPreview"));
    }

    // The visible list entry showing `index`; nothing when none does.
    static BackgroundItemView* Entry(BackgroundSettingDialog* dialog, int index)
    {
        for (QQuickItem* item : dialog->scrollView()->Items())
            if (auto* entry = qobject_cast<BackgroundItemView*>(item); entry && entry->isVisible()
                && entry->index() == index)
                return entry;
        return nullptr;
    }

    static SpriteImage* EntryPicture(BackgroundItemView* entry)
    {
        return entry->findChild<SpriteImage*>(QStringLiteral("BackgroundItemPicture"));
    }

    // Steps until the entries red and blue have their pictures (blue downloaded) and
    // the missing picture's request has failed.
    bool WaitForEveryPreview(BackgroundSettingDialog* dialog)
    {
        const QString missingKey = TextureRequest::Key(kMissing, TextureSize::Mid, TextureFormat::ARGB32);
        return WaitFor([&] {
            BackgroundItemView* red = Entry(dialog, 0);
            BackgroundItemView* blue = Entry(dialog, 1);
            return red && blue && red->toggle()->interactable() && blue->toggle()->interactable()
                && server_->Count(u'/' + kMissing) >= 1 && !Caching::Contains(missingKey);
        });
    }

    void Tap(BackgroundItemView* entry) { finger->Click(CentreOf(entry, "BackgroundToggle")); }

    BackgroundConfig config_;

private:
    QTemporaryDir builtIn_;
    QTemporaryDir served_;
    std::unique_ptr<ContentServer> server_;
    AssetsConfig assetsConfig_;
};

// A player who never chose sees the first picture, behind the screens and
// marked in the list, and nothing is written for it.
TEST_F(BackgroundTest, WithNothingChosenTheFirstPictureShowsAndIsMarked)
{
    Boot();
    ASSERT_EQ(Data().selected, QString());
    const QByteArray stored = ReadAll(RecordFile());
    BackgroundView* background = OpenBackground();
    ASSERT_TRUE(background);
    ASSERT_TRUE(WaitFor([&] { return MainPicture(background)->isVisible(); }));
    EXPECT_EQ(Shown(MainPicture(background)), QColor(Qt::red));

    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));
    ASSERT_TRUE(WaitFor([&] { return Preview(dialog)->isVisible(); }));
    EXPECT_EQ(Shown(Preview(dialog)), QColor(Qt::red));
    EXPECT_TRUE(Entry(dialog, 0)->IsOn());
    EXPECT_TRUE(dialog->findChild<QQuickItem*>(QStringLiteral("ChosenMark"))->isVisible());
    for (int index = 1; index < 3; ++index)
        EXPECT_FALSE(Entry(dialog, index)->IsOn()) << index;
    EXPECT_EQ(Shown(EntryPicture(Entry(dialog, 1))), QColor(Qt::blue)) << "downloaded from the server";
    EXPECT_EQ(Data().selected, QString());
    EXPECT_EQ(ReadAll(RecordFile()), stored);
}

// A tap on another entry is the choice at once: on disk before the dialog
// closes, in the preview, and the only entry marked.
TEST_F(BackgroundTest, ATapOnAnotherEntrySavesTheChoiceAtOnceAndShowsItInThePreview)
{
    Boot();
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));

    Tap(Entry(dialog, 1));
    Step();

    EXPECT_EQ(Data().selected, kServedBlue);
    BackgroundData onDisk;
    ASSERT_TRUE(AssetJson::Read(ReadAll(RecordFile()).toStdString(), onDisk)) << ReadAll(RecordFile()).toStdString();
    EXPECT_EQ(onDisk.selected, kServedBlue);
    EXPECT_TRUE(Entry(dialog, 1)->IsOn());
    EXPECT_FALSE(Entry(dialog, 0)->IsOn()) << "one choice at a time";
    EXPECT_TRUE(WaitFor([&] { return Shown(Preview(dialog)) == QColor(Qt::blue); }));
}

// Tapping the chosen entry switches its toggle off and nothing else: the
// choice, its file and the preview stay.
TEST_F(BackgroundTest, SwitchingTheChosenToggleOffKeepsTheChoice)
{
    Boot();
    Data().Selected(kGreen);
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));
    // Green is the fourth entry, partly past the list's edge: bring it into the window.
    dialog->scrollView()->ScrollToIndex(3);
    Step();
    BackgroundItemView* green = Entry(dialog, 3);
    ASSERT_TRUE(green);
    ASSERT_TRUE(WaitFor([&] { return green->toggle()->interactable() && Shown(Preview(dialog)).isValid(); }));
    ASSERT_TRUE(green->IsOn());
    const QByteArray stored = ReadAll(RecordFile());

    Tap(green);
    RunFor(0.5f);

    EXPECT_FALSE(green->IsOn());
    EXPECT_EQ(Data().selected, kGreen);
    EXPECT_EQ(ReadAll(RecordFile()), stored);
    EXPECT_EQ(Shown(Preview(dialog)), QColor(Qt::green));
}

// The two ways out of the dialog: its close button and the back key.
struct CloseCase {
    const char* name;
    bool backKey;
};

void PrintTo(const CloseCase& close, std::ostream* out)
{
    *out << close.name;
}

class BackgroundCloseTest : public BackgroundTest, public testing::WithParamInterface<CloseCase> {};

// Closing the dialog always sets the background screen up again: a choice
// that changed by another way shows once the dialog has gone, though nothing
// was chosen in it.
TEST_P(BackgroundCloseTest, ClosingTheDialogRefreshesTheBackgroundEvenWithNothingChosen)
{
    Boot();
    BackgroundView* background = OpenBackground();
    ASSERT_TRUE(WaitFor([&] { return Shown(MainPicture(background)) == QColor(Qt::red); }));
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    Data().selected = kGreen;
    RunFor(0.5f);
    EXPECT_EQ(Shown(MainPicture(background)), QColor(Qt::red)) << "the screen waits for the dialog";

    if (GetParam().backKey)
        TapKey(QuickWindow(), Qt::Key_Escape);
    else
        finger->Click(CentreOf(dialog, "CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<BackgroundSettingDialog>(); }));

    EXPECT_TRUE(WaitFor([&] { return Shown(MainPicture(background)) == QColor(Qt::green); }));
    EXPECT_TRUE(Views::FindView<BackgroundView>()) << "the background stays open";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, BackgroundCloseTest,
    testing::Values(CloseCase{"CloseButton", false}, CloseCase{"BackKey", true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A picture that cannot be had never becomes a choice: its toggle stays
// off and takes no tap, while the downloaded one beside it can be chosen.
TEST_F(BackgroundTest, APictureWhoseDownloadFailsKeepsItsToggleDisabled)
{
    Boot();
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));
    BackgroundItemView* missing = Entry(dialog, 2);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->toggle()->interactable());
    EXPECT_FALSE(EntryPicture(missing)->isVisible());

    Tap(missing);
    RunFor(0.5f);

    EXPECT_FALSE(missing->IsOn());
    EXPECT_TRUE(Entry(dialog, 0)->IsOn());
    EXPECT_EQ(Data().selected, QString());
    EXPECT_EQ(Shown(Preview(dialog)), QColor(Qt::red));
}

// A stored choice that no background carries any more (the list changed)
// shows the first one, and the stored value stays for a list that has it
// again, even when the fallback's toggle is switched off.
TEST_F(BackgroundTest, AStaleChoiceFallsBackToTheFirstWithoutBeingRewritten)
{
    BackgroundData stale;
    stale.selected = QStringLiteral("Backgrounds/gone.png");
    WriteAll(RecordFile(), QByteArray::fromStdString(AssetJson::Write(stale)));
    const QByteArray stored = ReadAll(RecordFile());
    Boot();
    ASSERT_EQ(Data().selected, stale.selected);

    BackgroundView* background = OpenBackground();
    ASSERT_TRUE(WaitFor([&] { return Shown(MainPicture(background)) == QColor(Qt::red); }));
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));
    EXPECT_TRUE(Entry(dialog, 0)->IsOn());
    // Switching the fallback's toggle off is no choice either.
    Tap(Entry(dialog, 0));
    RunFor(0.5f);
    EXPECT_FALSE(Entry(dialog, 0)->IsOn());
    finger->Click(CentreOf(dialog, "CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<BackgroundSettingDialog>(); }));
    RunFor(0.5f);

    EXPECT_EQ(Data().selected, stale.selected);
    EXPECT_EQ(ReadAll(RecordFile()), stored);
}

// The choice is read back by the next start of the game.
TEST_F(BackgroundTest, TheChoiceSurvivesARestart)
{
    Boot();
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEveryPreview(dialog));
    Tap(Entry(dialog, 1));
    finger->Click(CentreOf(dialog, "CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<BackgroundSettingDialog>(); }));

    Boot();

    EXPECT_EQ(Data().selected, kServedBlue);
    ASSERT_TRUE(Database::Find<BackgroundConfig>()->ItemSelected());
    EXPECT_EQ(Database::Find<BackgroundConfig>()->ItemSelected()->uri, kServedBlue);
    BackgroundSettingDialog* again = OpenDialog();
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitFor([&] { return Shown(Preview(again)) == QColor(Qt::blue); }));
    EXPECT_TRUE(Entry(again, 1)->IsOn());
    EXPECT_FALSE(Entry(again, 0)->IsOn());
}

// A configuration with no backgrounds at all (a remote one may bring it):
// no picture behind the screens, an empty list, and taps that change nothing.
TEST_F(BackgroundTest, AnEmptyListShowsNoPictureAndNoEntries)
{
    config_.items.clear();
    Boot();
    EXPECT_EQ(config_.FirstConfig(), nullptr);
    EXPECT_EQ(config_.ItemSelected(), nullptr);
    BackgroundView* background = OpenBackground();
    ASSERT_TRUE(background);
    BackgroundSettingDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    RunFor(0.5f);
    for (QQuickItem* item : dialog->scrollView()->Items())
        EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(Preview(dialog)->isVisible());

    finger->Click(CentreOf(dialog, "BackgroundList"));
    finger->Click(CentreOf(dialog, "CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<BackgroundSettingDialog>(); }));
    RunFor(0.5f);

    EXPECT_FALSE(MainPicture(background)->isVisible());
    EXPECT_EQ(Data().selected, QString());
}

// Which item a stored choice names: only an exact, case-sensitive match; anything else is the first.
struct ChoiceCase {
    const char* name;
    const char* stored;
    int expected;
};

void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.name;
}

class BackgroundChoiceTest : public BackgroundTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(BackgroundChoiceTest, TheStoredChoiceNamesAnItemOnlyByItsExactUri)
{
    Boot();
    Data().selected = QString::fromUtf8(GetParam().stored);

    EXPECT_EQ(config_.ItemSelected(), config_.GetAt(GetParam().expected));
    EXPECT_EQ(Data().selected, QString::fromUtf8(GetParam().stored)) << "looking up changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Choices, BackgroundChoiceTest,
    testing::Values(ChoiceCase{"Empty", "", 0}, ChoiceCase{"Exact", "Backgrounds/green.png", 3},
        ChoiceCase{"ListedButMissing", "Backgrounds/missing.png", 2},
        ChoiceCase{"OtherCase", "Backgrounds/Green.png", 0}, ChoiceCase{"Prefix", "Backgrounds/green", 0},
        ChoiceCase{"Unlisted", "Backgrounds/gone.png", 0}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The shipped configuration: the boot opens the background before the start
// view, in the group drawn below every other, and it shows the first picture,
// which is built in so the first start shows it without a connection.
class ShippedBackgroundTest : public ShippedGameTest {};

TEST_F(ShippedBackgroundTest, TheBootOpensTheBackgroundBelowTheScreensWithTheBuiltInFirstPicture)
{
    const QString name = QString::fromUtf8(BackgroundView::kViewName);
    auto* boot = assets->Find<AppBootstrapConfig>(QStringLiteral("BootConfig"));
    ASSERT_TRUE(boot);
    int opensBackground = -1;
    int startView = -1;
    for (int i = 0; i < int(boot->assetTasks.size()); ++i) {
        AssetTask* task = boot->assetTasks[std::size_t(i)];
        if (auto* addView = dynamic_cast<AddViewBootTask*>(task); addView && addView->viewName == name)
            opensBackground = i;
        if (task && task->Type().className == u"BootstrapTask")
            startView = i;
    }
    ASSERT_GE(opensBackground, 0);
    EXPECT_LT(opensBackground, startView);
    auto* views = assets->Find<ViewsConfig>(QStringLiteral("Views"));
    ASSERT_TRUE(views && views->FindViewConfig(name));
    const QString group = views->FindViewConfig(name)->GroupName();
    const auto own = std::find_if(views->groupConfig.begin(), views->groupConfig.end(),
        [&](const ViewGroupConfig& config) { return config.name == group; });
    ASSERT_NE(own, views->groupConfig.end()) << group.toStdString();
    for (const ViewGroupConfig& other : views->groupConfig)
        if (other.name != group) {
            EXPECT_LT(own->sortingOrder, other.sortingOrder) << other.name.toStdString();
        }

    LoadRecords();
    const auto* config = Database::Find<BackgroundConfig>();
    ASSERT_TRUE(config && config->FirstConfig());
    const QString builtIn = AssetLocation::GetBuiltInUri(config->FirstConfig()->uri);
    ASSERT_TRUE(QFile::exists(builtIn)) << builtIn.toStdString();
    Views::AddView(name);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<BackgroundView>(); }));
    SpriteImage* picture = MainPictureOf(Views::FindView<BackgroundView>());
    ASSERT_TRUE(WaitFor([picture] { return picture->isVisible(); }));
    EXPECT_EQ(picture->GetSprite()->Texture()->Pixels(), QImage(builtIn).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
