#include "jigsaw/GameFlowTest.h"

#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/debug/DeleteAllSaveDebugCommand.h"
#include "jigsaw/debug/EnableDevelopModeDebugCommand.h"
#include "jigsaw/debug/JigsawDebugCommands.h"
#include "jigsaw/debug/PuzzleCompletedDebugCommand.h"
#include "jigsaw/debug/ResultDebugCommand.h"
#include "jigsaw/debug/ShowConfettiDebugCommand.h"
#include "jigsaw/debug/ShowMainPictureDebugCommand.h"
#include "jigsaw/debug/ShowResultDebugCommand.h"
#include "jigsaw/result/ResultArgument.h"
#include "platform/debug/DebugCommand.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugConsoleView.h"
#include "platform/log/Log.h"
#include "platform/render/ShineEffect.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Preferences.h"
#include "services/ui/AttachResources.h"
#include "views/ViewProbes.h"
#include "views/config/ViewsConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>

#include <string>
#include <vector>

namespace {

const QString kNotFound = QStringLiteral("Not found JigsawView");

QString PathOf(const char* path)
{
    return QString::fromUtf8(path);
}

// The game's commands listed in the real console, run by their paths as a
// tester runs them, over the shipped game with its records in the test's data
// folder.
class JigsawDebugCommandsTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        DebugConsole::Reset();
        RegisterJigsawDebugCommands();
        DebugConsole::SetAvailable(true);
    }
    void TearDown() override
    {
        for (const char* path : {DeleteAllSaveDebugCommand::kPath, EnableDevelopModeDebugCommand::kPath,
                 PuzzleCompletedDebugCommand::kPath, ResultDebugCommand::kPath, ShowConfettiDebugCommand::kPath,
                 ShowMainPictureDebugCommand::kPath, ShowResultDebugCommand::kPath})
            DebugConsole::Unregister(PathOf(path));
        DebugConsole::Reset();
        GameFlowTest::TearDown();
    }

    // Asks the console for the command and steps the frame it runs in.
    void Run(const char* path)
    {
        ASSERT_TRUE(DebugConsole::Run(PathOf(path)));
        Step();
    }
    void Set(const char* path, const char* field, const QVariant& value)
    {
        ASSERT_TRUE(DebugConsole::SetField(PathOf(path), QString::fromUtf8(field), value));
    }

    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json"); }
    QString SaveFileOf(const QString& id) const { return DataFolder() + QStringLiteral("/Jigsaws/") + id + ".json"; }

    // A small game in progress of `id`, as the snapshot writes it.
    static std::shared_ptr<PuzzleSave> SmallSave(const QString& id)
    {
        auto save = std::make_shared<PuzzleSave>();
        save->model = std::make_shared<JigsawModel>();
        *save->model = {id, QStringLiteral("6_36"), 6, 100, 30.5f};
        for (int i = 0; i < 36; ++i)
            (i < 4 ? save->boardZone : save->sortZone).push_back({i % 6, i / 6});
        return save;
    }

    // The layouts' pass that the window runs before it draws a frame, which a
    // test window never does; innermost first, as sizes flow outwards.
    static void LayOut(QQuickItem* item)
    {
        for (QQuickItem* child : item->childItems())
            LayOut(child);
        item->ensurePolished();
    }

    // Every file under the data folder, by relative path.
    QStringList DataFiles() const
    {
        QStringList files;
        QDirIterator it(DataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(DataFolder()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // The error lines of the log, and any warning: what a command reported.
    static QStringList Reports(const LogCapture& log)
    {
        return log.Texts(LogLevel::Warning) + log.Texts(LogLevel::Error);
    }
};

// What a tester sees in the console: the seven commands under "Jigsaw", their
// fields with their editors and defaults.
TEST_F(JigsawDebugCommandsTest, TheConsoleListsTheSevenCommandsWithTheirFieldsAndDefaults)
{
    QStringList shown;
    for (const QVariant& group : DebugConsole::View()->groups()) {
        const QVariantMap groupMap = group.toMap();
        if (groupMap.value("name").toString() != u"Jigsaw")
            continue;
        for (const QVariant& entry : groupMap.value("commands").toList()) {
            const QVariantMap command = entry.toMap();
            auto* object = qvariant_cast<QObject*>(command.value("command"));
            QStringList fields;
            for (const QVariant& field : command.value("fields").toList()) {
                const QString name = field.toMap().value("name").toString();
                fields << name + ":" + field.toMap().value("type").toString() + "="
                        + object->property(name.toUtf8().constData()).toString();
            }
            shown << command.value("path").toString() + " " + object->metaObject()->className() + " ("
                    + fields.join(u' ') + ")";
        }
    }
    EXPECT_EQ(shown,
        (QStringList{
            "Jigsaw/Delete All Save DeleteAllSaveDebugCommand ()",
            "Jigsaw/Enable-Disable Develop EnableDevelopModeDebugCommand ()",
            "Jigsaw/Complete PuzzleCompletedDebugCommand ()",
            "Jigsaw/Result Setting ResultDebugCommand (anim:bool=false hidePieces:bool=false addView:bool=false "
            "radialAnim:bool=false)",
            "Jigsaw/Show AnimConfetti ShowConfettiDebugCommand (anim:text=AnimConfetti)",
            "Jigsaw/Show Main Picture ShowMainPictureDebugCommand ()",
            "Jigsaw/Show Result ShowResultDebugCommand (previousBestTime:float=10 playedTime:float=10)",
        }));
}

// Every game in progress goes, in memory and on disk; what the player earned stays.
TEST_F(JigsawDebugCommandsTest, DeleteAllSaveRemovesEverySaveAndKeepsCompletionsAndBestTimes)
{
    const QString a = QStringLiteral("Categories_flowers_01");
    const QString b = QStringLiteral("Categories_flowers_02");
    const QString c = QStringLiteral("Categories_nature_01");
    Data().SnapShot(a, SmallSave(a));
    Data().FindOrCreate(b).numberCompleted = 3;
    Data().SetNewRecord(b, QStringLiteral("6_36"), 41.5f);
    Data().SnapShot(c, SmallSave(c));
    Data().FindOrCreate(c).numberCompleted = 1;
    Data().SetNewRecord(c, QStringLiteral("8_64"), 120.0f);
    ASSERT_TRUE(QFileInfo::exists(SaveFileOf(a)) && QFileInfo::exists(SaveFileOf(c)));
    const QByteArray record = ReadAll(RecordFile());
    ASSERT_TRUE(record.contains(R"("numberCompleted":3)")) << record.toStdString();

    LogCapture log;
    Run(DeleteAllSaveDebugCommand::kPath);

    EXPECT_TRUE(Reports(log).isEmpty()) << Reports(log).join(u'\n').toStdString();
    for (const QString& id : {a, b, c}) {
        EXPECT_FALSE(QFileInfo::exists(SaveFileOf(id))) << id.toStdString();
        EXPECT_FALSE(Data().IsSaving(id)) << id.toStdString();
    }
    EXPECT_EQ(ReadAll(RecordFile()), record);
    EXPECT_EQ(Data().puzzles.size(), 3u);
    EXPECT_EQ(Data().FindOrCreate(b).numberCompleted, 3);
    EXPECT_EQ(Data().FindOrCreate(b).FindBestTime(QStringLiteral("6_36")), 41.5f);
    EXPECT_EQ(Data().FindOrCreate(c).FindBestTime(QStringLiteral("8_64")), 120.0f);
}

TEST_F(JigsawDebugCommandsTest, DeleteAllSaveWithoutSavesChangesNothingAndReportsNothing)
{
    for (const char* id : {"Categories_flowers_01", "Categories_flowers_02"})
        Data().FindOrCreate(QString::fromUtf8(id));
    const QByteArray record = ReadAll(RecordFile());
    ASSERT_NE(record, "<missing>");
    const QStringList files = DataFiles();

    LogCapture log;
    Run(DeleteAllSaveDebugCommand::kPath);

    EXPECT_EQ(log.Texts(), QStringList{"Debug command Jigsaw/Delete All Save"});
    EXPECT_EQ(ReadAll(RecordFile()), record);
    EXPECT_EQ(Data().puzzles.size(), 2u);
    EXPECT_EQ(DataFiles(), files);
}

// The commands that need a play screen say so, each with one error line, and
// touch nothing else.
TEST_F(JigsawDebugCommandsTest, CommandsForThePlayScreenReportItsAbsence)
{
    const QByteArray record = ReadAll(RecordFile());
    for (const char* path : {PuzzleCompletedDebugCommand::kPath, ShowMainPictureDebugCommand::kPath,
             ShowConfettiDebugCommand::kPath, EnableDevelopModeDebugCommand::kPath}) {
        SCOPED_TRACE(path);
        LogCapture log;
        Run(path);
        EXPECT_EQ(Reports(log), QStringList{kNotFound});
        EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{kNotFound});
    }
    EXPECT_EQ(ReadAll(RecordFile()), record);
}

// "Complete" on an open game completes nothing: no effect, no record, the game plays on.
TEST_F(JigsawDebugCommandsTest, CompleteOnAnOpenGameDoesNothing)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(5);
    const QByteArray record = ReadAll(RecordFile());

    LogCapture log;
    Run(PuzzleCompletedDebugCommand::kPath);
    RunFor(1.0f);

    EXPECT_EQ(log.Texts(), QStringList{"Debug command Jigsaw/Complete"});
    EXPECT_EQ(Views::FindView<JigsawView>(), view);
    EXPECT_FALSE(view->IsComplete());
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_EQ(Board()->TotalPieces(), 5);
    EXPECT_EQ(ReadAll(RecordFile()), record);
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 0);
}

struct DevelopCase {
    const char* name;
    bool playScreen;
};

class EnableDevelopTest : public JigsawDebugCommandsTest, public testing::WithParamInterface<DevelopCase> {};

// Flipped on and off again, kept on disk each time; the play screen only
// decides whether its absence is logged.
TEST_P(EnableDevelopTest, FlipsTheStoredSwitchBothWays)
{
    if (GetParam().playScreen) {
        ASSERT_TRUE(OpenNewGame());
    }
    const QStringList expected = GetParam().playScreen ? QStringList() : QStringList{kNotFound};
    ASSERT_FALSE(DevelopMode::Enable());

    LogCapture log;
    Run(EnableDevelopModeDebugCommand::kPath);
    EXPECT_EQ(Reports(log), expected);
    Preferences::Reopen();
    EXPECT_TRUE(DevelopMode::Enable());
    EXPECT_EQ(Preferences::GetInt(DevelopMode::KEY, -1), 1);

    log.Clear();
    Run(EnableDevelopModeDebugCommand::kPath);
    EXPECT_EQ(Reports(log), expected);
    Preferences::Reopen();
    EXPECT_FALSE(DevelopMode::Enable());
    EXPECT_FALSE(
        QSettings(DataFolder() + QStringLiteral("/preferences.ini"), QSettings::IniFormat).contains(DevelopMode::KEY));
}

INSTANTIATE_TEST_SUITE_P(JigsawDebugCommands, EnableDevelopTest,
    testing::Values(DevelopCase{"WithoutAPlayScreen", false}, DevelopCase{"WithAPlayScreen", true}),
    [](const testing::TestParamInfo<DevelopCase>& info) { return std::string(info.param.name); });

struct ResultSettingCase {
    const char* name;
    bool anim, hidePieces, addView, radialAnim;
};

class ResultSettingTest : public JigsawDebugCommandsTest, public testing::WithParamInterface<ResultSettingCase> {};

// Each switch lands under its own key as 1 or 0, over whatever an earlier run stored.
TEST_P(ResultSettingTest, StoresEachSwitchAsOneOrZero)
{
    const ResultSettingCase& c = GetParam();
    const std::vector<std::pair<const char*, bool>> switches{{ResultDebugCommand::kAnimKey, c.anim},
        {ResultDebugCommand::kHidePiecesKey, c.hidePieces}, {ResultDebugCommand::kAddViewKey, c.addView},
        {ResultDebugCommand::kRadialAnimKey, c.radialAnim}};
    // The opposite of every switch, as an earlier run would have left it.
    for (const auto& [key, on] : switches)
        Preferences::SetInt(QString::fromUtf8(key), on ? 0 : 1);
    ASSERT_TRUE(Preferences::Save());

    const char* path = ResultDebugCommand::kPath;
    Set(path, "anim", c.anim);
    Set(path, "hidePieces", c.hidePieces);
    Set(path, "addView", c.addView);
    Set(path, "radialAnim", c.radialAnim);
    Run(path);

    const QSettings file(DataFolder() + QStringLiteral("/preferences.ini"), QSettings::IniFormat);
    for (const auto& [key, on] : switches) {
        const QString name = QString::fromUtf8(key);
        ASSERT_TRUE(file.contains(name)) << key;
        EXPECT_EQ(file.value(name).toString(), on ? QStringLiteral("1") : QStringLiteral("0")) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(JigsawDebugCommands, ResultSettingTest,
    testing::Values(ResultSettingCase{"AllOff", false, false, false, false},
        ResultSettingCase{"AnimAndRadial", true, false, false, true},
        ResultSettingCase{"PiecesAndView", false, true, true, false},
        ResultSettingCase{"AllOn", true, true, true, true}),
    [](const testing::TestParamInfo<ResultSettingCase>& info) { return std::string(info.param.name); });

TEST_F(JigsawDebugCommandsTest, ShowMainPictureShowsTheWholePictureOverTheBoard)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(3);
    auto* shine = view->findChild<ShineEffect*>(QStringLiteral("Shine"));
    ASSERT_TRUE(shine);
    ASSERT_FALSE(shine->isVisible());

    LogCapture log;
    Run(ShowMainPictureDebugCommand::kPath);

    EXPECT_TRUE(Reports(log).isEmpty()) << Reports(log).join(u'\n').toStdString();
    EXPECT_TRUE(shine->isVisible());
    // The picture's own sprite, all of it, across the whole board.
    const std::shared_ptr<Sprite> sprite = shine->GetSprite();
    ASSERT_TRUE(sprite && sprite->Texture());
    EXPECT_EQ(sprite->Rect(), QRectF(QPointF(0, 0), QSizeF(sprite->Texture()->size())));
    EXPECT_EQ(shine->size(), Board()->size());
    // Only shown: the game goes on under it.
    EXPECT_EQ(Board()->TotalPieces(), 3);
    EXPECT_TRUE(view->IsPlaying());
}

struct ConfettiCase {
    const char* name;
    const char* anim; // the command's field
    const char* loads; // the loader that attaches; empty when none does
};

class ShowConfettiTest : public JigsawDebugCommandsTest, public testing::WithParamInterface<ConfettiCase> {};

// The named child of the play screen attaches its effect; a name that is no
// such child is logged and attaches nothing.
TEST_P(ShowConfettiTest, AttachesTheNamedEffectOnTheOpenGame)
{
    ASSERT_TRUE(OpenNewGame());
    std::vector<AttachResources*> loaders;
    for (const char* name : {"AnimConfetti", "AnimRadial"})
        loaders.push_back(view->findChild<AttachResources*>(QString::fromUtf8(name)));
    ASSERT_TRUE(loaders[0] && loaders[1]);

    LogCapture log;
    Set(ShowConfettiDebugCommand::kPath, "anim", QString::fromUtf8(GetParam().anim));
    Run(ShowConfettiDebugCommand::kPath);
    RunFor(0.5f);

    const QString loads = QString::fromUtf8(GetParam().loads);
    for (AttachResources* loader : loaders) {
        SCOPED_TRACE(loader->objectName().toStdString());
        const bool attached = loader->objectName() == loads;
        EXPECT_EQ(loader->instantiate() != nullptr, attached);
        if (attached) {
            EXPECT_EQ(loader->instantiate()->parentItem(), loader);
        }
    }
    const QStringList expected = loads.isEmpty()
        ? QStringList{QStringLiteral("No AttachResources named ") + QString::fromUtf8(GetParam().anim)}
        : QStringList();
    EXPECT_EQ(Reports(log), expected);
    EXPECT_TRUE(view->IsPlaying()) << "no completion comes with it";
}

INSTANTIATE_TEST_SUITE_P(JigsawDebugCommands, ShowConfettiTest,
    testing::Values(ConfettiCase{"Confetti", "AnimConfetti", "AnimConfetti"},
        ConfettiCase{"AnotherEffect", "AnimRadial", "AnimRadial"}, ConfettiCase{"NoSuchChild", "Fireworks", ""}),
    [](const testing::TestParamInfo<ConfettiCase>& info) { return std::string(info.param.name); });

// The result screen is asked for with the catalogue's first puzzle, its
// default pattern and the command's times; the game's record stays as it was.
// A probe stands in for the result screen, so only the request is seen.
TEST_F(JigsawDebugCommandsTest, ShowResultAsksForTheResultScreenOfTheFirstPuzzleAndRecordsNothing)
{
    RegisterViewProbes();
    auto* views = assets->Find<ViewsConfig>(QStringLiteral("Views"));
    ASSERT_TRUE(views);
    ViewConfig probe;
    probe.Setup(PathOf(ShowResultDebugCommand::kResultViewName), QStringLiteral("Test/Probe/Plain"));
    probe.groupName = QStringLiteral("Dialog");
    views->viewConfigs.insert(views->viewConfigs.begin(), probe);

    Data().SetNewRecord(kPuzzle, QStringLiteral("6_36"), 55.0f);
    const QByteArray record = ReadAll(RecordFile());
    const std::size_t entries = Data().puzzles.size();

    struct Times {
        float played;
        float previousBest;
    };
    for (const Times times : {Times{10.0f, 10.0f}, Times{3.5f, -1.0f}}) {
        SCOPED_TRACE(times.played);
        const char* path = ShowResultDebugCommand::kPath;
        Set(path, "playedTime", times.played);
        Set(path, "previousBestTime", times.previousBest);
        Run(path);
        const auto open = [] { return FindOpenView<ProbeView>(PathOf(ShowResultDebugCommand::kResultViewName)); };
        ASSERT_TRUE(StepUntil([&open] { return open() != nullptr; }));
        ProbeView* shown = open();
        auto* argument = dynamic_cast<ResultArgument*>(shown->lastAddArgument.get());
        ASSERT_TRUE(argument);
        EXPECT_EQ(argument->puzzleId, QStringLiteral("Categories_flowers_01"));
        EXPECT_EQ(argument->pattern, QStringLiteral("6_36"));
        EXPECT_EQ(argument->playedTime, times.played);
        EXPECT_EQ(argument->previousBestTime, times.previousBest);
        Views::Remove(shown);
        ASSERT_TRUE(StepUntil([&open] { return open() == nullptr; }));
    }
    EXPECT_EQ(ReadAll(RecordFile()), record);
    EXPECT_EQ(Data().puzzles.size(), entries);
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).FindBestTime(QStringLiteral("6_36")), 55.0f);
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 0);
}

// The real result screen, as the command opens it with its default times: an
// equal time is no new best, so the counting ends without the stars.
TEST_F(JigsawDebugCommandsTest, ShowResultWithTenAndTenShowsTheResultScreenWithoutStars)
{
    const char* path = ShowResultDebugCommand::kPath;
    Set(path, "playedTime", 10.0f);
    Set(path, "previousBestTime", 10.0f);
    Run(path);
    const QString name = PathOf(ShowResultDebugCommand::kResultViewName);
    ASSERT_TRUE(StepUntil([&name] {
        const ViewBuilderPtr builder = Views::FindBuilder(name);
        return builder && builder->view && !builder->adding.IsRunning();
    }, 600)) << "the screen slid in and counted up";
    RunFor(1.0f);
    auto* result = FindOpenView<QQuickItem>(name);
    ASSERT_TRUE(result);
    const auto text = [result](const char* label) {
        return result->findChild<QQuickItem*>(QString::fromUtf8(label))->property("text").toString();
    };
    EXPECT_EQ(text("PlayTime"), QStringLiteral("10s"));
    EXPECT_EQ(text("BestTime"), QStringLiteral("10s"));
    EXPECT_EQ(text("PuzzleName"), QStringLiteral("Garden")) << "the catalogue's first puzzle";
    auto* stars = result->findChild<QQuickItem*>(QStringLiteral("AnimStars"));
    ASSERT_TRUE(stars);
    EXPECT_FALSE(ActiveInHierarchy(stars));
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 0) << "nothing is recorded";
}

// A tester's way: a long press in the corner opens the console, a tap on a
// command's Run runs it in the next frame, a tap on Close goes back to the game.
TEST_F(JigsawDebugCommandsTest, ATesterOpensTheConsoleAndRunsACommandByTaps)
{
    // The overlay fills the window's content, which a window never shown leaves
    // empty; a phone's window has the canvas's size.
    QuickWindow()->contentItem()->setSize(Root()->size());
    const QPointF corner(20, 20);
    finger->Press(corner);
    RunFrames(Loop().TargetFrameRate());
    finger->Release(corner);
    ASSERT_TRUE(DebugConsole::IsOpen());
    Step();

    // The console's own controls, as on the desktop, take the mouse.
    Pointer mouse(QuickWindow(), Root(), Pointer::Device::Mouse);
    // Nested layouts: each pass settles one more level of sizes.
    for (int pass = 0; pass < 3; ++pass)
        LayOut(DebugConsole::View());
    auto* run = Scene::FindObject(QStringLiteral("DebugRun:Jigsaw/Enable-Disable Develop"));
    ASSERT_TRUE(run && run->isVisible());
    LogCapture log;
    mouse.Click(run->mapToItem(Root(), QPointF(run->width() / 2, run->height() / 2)));
    EXPECT_FALSE(DevelopMode::Enable()) << "commands run from the frame loop";
    Step();
    EXPECT_TRUE(DevelopMode::Enable());
    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{kNotFound});

    auto* close = Scene::FindObject(QStringLiteral("DebugConsoleClose"));
    ASSERT_TRUE(close);
    mouse.Click(close->mapToItem(Root(), QPointF(close->width() / 2, close->height() / 2)));
    EXPECT_FALSE(DebugConsole::IsOpen());
}

} // namespace
