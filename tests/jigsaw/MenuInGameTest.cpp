#include "jigsaw/GameFlowTest.h"

#include "jigsaw/menu/MenuInGame.h"
#include "jigsaw/records/PuzzleSave.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using testing::SizeIs;

namespace {

const QString kMenuName = QString::fromUtf8(MenuInGame::kViewName);
const QString kHomeName = QStringLiteral("Games.CategoriesView");

// Records the save file as it is on disk at the moment the quit is reported.
class QuitWitness : public IAnalyticsService {
public:
    void LogScreen(const QString&) override {}
    void LogEvent(const QString& name, const std::vector<AnalyticsParameter>& parameters) override
    {
        if (name != u"quit_game")
            return;
        parameters_ = parameters;
        QFile file(savePath);
        if (file.open(QIODevice::ReadOnly))
            saveAtReport = file.readAll();
        ++reports;
    }

    float Float(int index) const { return std::get<float>(parameters_.at(std::size_t(index)).Value()); }
    QString Puzzle() const { return std::get<QString>(parameters_.at(0).Value()); }

    QString savePath;
    QByteArray saveAtReport;
    int reports = 0;

private:
    std::vector<AnalyticsParameter> parameters_;
};

// The shipped play screen after its start pipeline, with the menu reached by
// taps on the header's menu button or by the back key.
class MenuInGameTest : public GameFlowTest {
protected:
    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json"); }

    // The game record's switch `key` as the file has it.
    bool StoredSwitch(const char* key) const
    {
        const QByteArray bytes = ReadAll(RecordFile());
        const QJsonValue value = QJsonDocument::fromJson(bytes).object().value(QString::fromUtf8(key));
        EXPECT_TRUE(value.isBool()) << key << " in " << bytes.toStdString();
        return value.toBool();
    }

    void TapMenuButton() { finger->Click(CentreOf(view, "MenuButton")); }
    void PressBack()
    {
        TapKey(QuickWindow(), Qt::Key_Escape);
        Step();
    }
    void Tap(const char* name) { finger->Click(CentreOf(Menu(), name)); }

    MenuInGame* Menu() const { return Views::FindView<MenuInGame>(); }
    Toggle* Switch(const char* name) const { return Menu()->findChild<Toggle*>(QString::fromUtf8(name)); }

    // Steps until the menu has slid in and takes taps.
    MenuInGame* WaitForMenu()
    {
        const bool shown = StepUntil([] {
            const ViewBuilderPtr menu = Views::FindBuilder(kMenuName);
            return menu && !menu->adding.IsRunning();
        });
        EXPECT_TRUE(shown) << "the menu did not open";
        return shown ? Menu() : nullptr;
    }
    MenuInGame* OpenMenuByTap()
    {
        TapMenuButton();
        return WaitForMenu();
    }

    // Steps until the open menu has been removed, its remove callbacks run.
    bool WaitForMenuGone()
    {
        const ViewBuilderPtr menu = Views::FindBuilder(kMenuName);
        if (!menu)
            return true;
        bool removed = false;
        menu->EventRemove([&removed] { removed = true; });
        return StepUntil([&removed] { return removed; });
    }

    // Every opening of the menu the view system saw.
    int MenusOpened() const
    {
        int opened = 0;
        for (const auto& event : recorder.events)
            if (event.name == u"add_view" && std::get<QString>(event.parameters[0].Value()) == u"MenuInGame")
                ++opened;
        return opened;
    }

    bool BoardShowsPreview() const { return view->findChild<QQuickItem*>(QStringLiteral("Preview"))->isVisible(); }

    // Outlives the analytics bridge, which reports views closed at tear-down.
    QuitWitness witness;
};

// The way home: the game is saved, and only then reported as quit, with the
// share of the board that the save holds; the menu goes, then the home screen
// is asked for.
TEST_F(MenuInGameTest, HomeWritesTheSaveBeforeTheQuitIsReportedWithItsBoardFraction)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(9);
    view->Model->timeSec = 42.5f;
    ASSERT_FALSE(SaveExists());
    witness.savePath = SavePath();
    Analytics::AddService(&witness);
    const LogCapture log;

    ASSERT_TRUE(OpenMenuByTap());
    EXPECT_EQ(Menu()->property("homeView").toString(), kHomeName);
    bool menuGone = false;
    Views::FindBuilder(kMenuName)->EventRemove([&menuGone] { menuGone = true; });
    Tap("HomeButton");

    ASSERT_EQ(witness.reports, 1);
    ASSERT_FALSE(witness.saveAtReport.isEmpty()) << "the save was not on disk when the quit was reported";
    PuzzleSave saved;
    ASSERT_TRUE(Json::Read(witness.saveAtReport.toStdString(), saved));
    EXPECT_THAT(saved.boardZone, SizeIs(9));
    EXPECT_THAT(saved.sortZone, SizeIs(27));
    EXPECT_EQ(witness.Puzzle(), kPuzzle);
    EXPECT_EQ(witness.Float(1), float(saved.boardZone.size()) / 36.0f);
    EXPECT_EQ(witness.Float(2), saved.model->timeSec);
    EXPECT_FALSE(menuGone) << "the report comes before the menu goes";

    // A build without the categories screen logs the request; one with it opens it.
    ASSERT_TRUE(StepUntil([&] {
        return Views::FindBuilder(kHomeName)
            || log.Contains(QStringLiteral("The view Games.CategoriesView has no configuration"));
    }));
    EXPECT_TRUE(menuGone) << "home is asked for only once the menu has gone";
    RunFor(1.0f);
    EXPECT_EQ(witness.reports, 1);
}

// The back key opens the menu over the game, which keeps running (the timer
// counts on), and closes it again; the record is written even with nothing changed.
TEST_F(MenuInGameTest, TheBackKeyOpensTheMenuOverARunningGameAndClosesIt)
{
    ASSERT_TRUE(OpenNewGame());
    PressBack();
    ASSERT_TRUE(WaitForMenu());
    EXPECT_TRUE(Views::FindView<JigsawView>()) << "the game stays open under the menu";

    const float before = view->Model->timeSec;
    RunFor(3.0f);
    EXPECT_NEAR(view->Model->timeSec - before, 3.0f, 1.1f) << "the menu does not pause the timer";

    ASSERT_TRUE(QFile::remove(RecordFile()));
    PressBack();
    ASSERT_TRUE(WaitForMenuGone());
    EXPECT_TRUE(QFile::exists(RecordFile())) << "closing the menu writes the record";
    EXPECT_EQ(Views::FindView<JigsawView>(), view);
    EXPECT_FALSE(SaveExists()) << "going back to the game is no way out of it";
}

// The switches open as the record has them, and the preview switch shows or
// hides the board's picture at once, both ways.
TEST_F(MenuInGameTest, TheSwitchesShowTheRecordAndThePreviewFollowsAtOnce)
{
    Data().vibrate = false;
    Data().previewPicture = true;
    ASSERT_TRUE(OpenNewGame());
    ASSERT_TRUE(BoardShowsPreview());

    ASSERT_TRUE(OpenMenuByTap());
    EXPECT_FALSE(Switch("VibrateToggle")->isOn());
    EXPECT_TRUE(Switch("PreviewToggle")->isOn());

    Tap("PreviewToggle");
    EXPECT_FALSE(Data().previewPicture);
    EXPECT_FALSE(BoardShowsPreview()) << "hidden at once";
    Tap("PreviewToggle");
    EXPECT_TRUE(Data().previewPicture);
    EXPECT_TRUE(BoardShowsPreview()) << "shown again at once";
    Tap("VibrateToggle");
    EXPECT_TRUE(Data().vibrate);
}

// The edge switch filters the tray at once and is the player's choice for later
// games, kept in its own record; the control by the tray switches the same filter.
TEST_F(MenuInGameTest, TheEdgeSwitchFiltersTheTrayAtOnceAndTheChoiceHoldsForTheNextGame)
{
    const QString filterFile = DataFolder() + QStringLiteral("/Data/Jigsaw_TrayFilterData.json");
    const auto storedFilter
        = [&filterFile] { return QJsonDocument::fromJson(ReadAll(filterFile)).object().value(u"edgesOnly"); };
    ASSERT_TRUE(OpenNewGame());
    ASSERT_TRUE(OpenMenuByTap());
    EXPECT_FALSE(Switch("EdgeFilterToggle")->isOn());

    Tap("EdgeFilterToggle");
    EXPECT_TRUE(Tray()->EdgesOnly());
    EXPECT_EQ(Tray()->ShownPieces().size(), 20u);
    EXPECT_EQ(Tray()->PieceViews().size(), 36u);
    EXPECT_EQ(storedFilter(), QJsonValue(true)) << "written at once";
    PressBack();
    ASSERT_TRUE(WaitForMenuGone());

    Views::Remove(builder);
    ASSERT_TRUE(StepUntil([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
    Data().DeleteSave(kPuzzle);
    ASSERT_TRUE(OpenNewGame());
    EXPECT_TRUE(Tray()->EdgesOnly()) << "the next game starts filtered";
    EXPECT_EQ(Tray()->ShownPieces().size(), 20u);

    finger->Click(CentreOf(view, "EdgeFilterButton"));
    Step();
    EXPECT_FALSE(Tray()->EdgesOnly());
    EXPECT_EQ(Tray()->ShownPieces(), Tray()->PieceViews());
    EXPECT_EQ(storedFilter(), QJsonValue(false));
    ASSERT_TRUE(OpenMenuByTap());
    EXPECT_FALSE(Switch("EdgeFilterToggle")->isOn());
}

// With vibration switched off in the menu, the very next placed piece is silent.
TEST_F(MenuInGameTest, VibrationSwitchedOffActsOnTheNextMove)
{
    Data().vibrate = true;
    ASSERT_TRUE(OpenNewGame());
    ASSERT_TRUE(OpenMenuByTap());
    Tap("VibrateToggle");
    PressBack();
    ASSERT_TRUE(WaitForMenuGone());

    const LogCapture log;
    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_EQ(Board()->TotalPieces(), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Vibrate")), 0);
}

struct LeaveCase {
    const char* name;
    std::function<void(MenuInGameTest&)> leave;
    bool closesMenu = true;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuLeaveTest : public MenuInGameTest, public testing::WithParamInterface<LeaveCase> {
public:
    using MenuInGameTest::PressBack;
    using MenuInGameTest::Tap;
};

// The switches change the record at once but reach the file only when the
// menu goes, whichever way it goes, or when the application goes with it open.
TEST_P(MenuLeaveTest, WritesTheSwitchesAsTheMenuGoes)
{
    Data().vibrate = true;
    Data().previewPicture = true;
    ASSERT_TRUE(OpenNewGame());
    ASSERT_TRUE(OpenMenuByTap());
    Tap("VibrateToggle");
    Tap("PreviewToggle");
    RunFor(1.0f);
    EXPECT_TRUE(StoredSwitch("vibrate")) << "nothing is written while the menu is open";
    EXPECT_TRUE(StoredSwitch("previewPicture"));

    GetParam().leave(*this);
    if (GetParam().closesMenu) {
        ASSERT_TRUE(WaitForMenuGone());
    }
    EXPECT_FALSE(StoredSwitch("vibrate"));
    EXPECT_FALSE(StoredSwitch("previewPicture"));
}

INSTANTIATE_TEST_SUITE_P(WaysOut, MenuLeaveTest,
    testing::Values(LeaveCase{"BackKey", [](MenuInGameTest& t) { static_cast<MenuLeaveTest&>(t).PressBack(); }},
        // The application ends or is sent away with the menu still open.
        LeaveCase{"Quit",
            [](MenuInGameTest&) {
                QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit)
                    .invoke(QCoreApplication::instance(), Qt::DirectConnection);
            },
            false},
        LeaveCase{"Suspended", [](MenuInGameTest&) { emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended); },
            false},
        LeaveCase{"BackToTheGameButton", [](MenuInGameTest& t) { static_cast<MenuLeaveTest&>(t).Tap("ResumeButton"); }},
        LeaveCase{"HomeButton", [](MenuInGameTest& t) { static_cast<MenuLeaveTest&>(t).Tap("HomeButton"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct DoubleCase {
    const char* name;
    std::function<void(MenuInGameTest&)> askTwice;
};

void PrintTo(const DoubleCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuDoubleOpenTest : public MenuInGameTest, public testing::WithParamInterface<DoubleCase> {
public:
    using MenuInGameTest::PressBack;
    using MenuInGameTest::Step;
    using MenuInGameTest::TapMenuButton;
    QQuickWindow* Window() const { return QuickWindow(); }
};

// However fast the player asks twice, one menu opens, and one back key closes it.
TEST_P(MenuDoubleOpenTest, OpensOneMenu)
{
    ASSERT_TRUE(OpenNewGame());
    GetParam().askTwice(*this);
    ASSERT_TRUE(WaitForMenu());
    RunFor(1.0f);
    EXPECT_EQ(MenusOpened(), 1);

    PressBack();
    ASSERT_TRUE(WaitForMenuGone());
    RunFor(1.0f);
    EXPECT_FALSE(Views::FindBuilder(kMenuName)) << "no second menu was left behind";
}

MenuDoubleOpenTest& As(MenuInGameTest& t)
{
    return static_cast<MenuDoubleOpenTest&>(t);
}

INSTANTIATE_TEST_SUITE_P(Twice, MenuDoubleOpenTest,
    testing::Values(DoubleCase{"DoubleTap",
                        [](MenuInGameTest& t) {
                            As(t).TapMenuButton();
                            As(t).Step();
                            As(t).TapMenuButton();
                        }},
        DoubleCase{"TapThenBackKey",
            [](MenuInGameTest& t) {
                As(t).TapMenuButton();
                As(t).Step();
                As(t).PressBack();
            }},
        // The key is seen in the next frame, while the tapped menu is still loading.
        DoubleCase{"BackKeyAndTapInOneFrame",
            [](MenuInGameTest& t) {
                TapKey(As(t).Window(), Qt::Key_Escape);
                As(t).TapMenuButton();
                As(t).Step();
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the last piece is down there is no game left to leave: neither the
// back key nor the menu button opens the menu, during the result list or after it.
TEST_F(MenuInGameTest, IsRefusedOnceThePuzzleIsComplete)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(35);
    DropOnItsCell(Tray()->PieceViews().front());
    ASSERT_TRUE(view->IsComplete());
    const QPointer<JigsawView> screen(view);
    for (int i = 0; i < 3 && screen; ++i) {
        PressBack();
        // Hidden by the result flow: a tap there finds no button.
        if (screen)
            TapMenuButton();
        RunFor(0.6f);
        EXPECT_FALSE(Views::FindBuilder(kMenuName)) << "asked " << i + 1 << " times into the result";
    }
    EXPECT_EQ(MenusOpened(), 0);
}

struct FinishCase {
    const char* name;
    bool tapHome; // right after the last piece lands, while its effect still runs
};

void PrintTo(const FinishCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuFinishTest : public MenuInGameTest, public testing::WithParamInterface<FinishCase> {};

// Another finger finishes the puzzle while the menu is open: the menu goes and
// the result runs; a tap on home then quits nothing and asks for no home screen.
TEST_P(MenuFinishTest, AMenuOpenWhenThePuzzleIsFinishedUnderItGoes)
{
    const LogCapture log;
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(35);
    PieceView* last = Tray()->PieceViews().front();
    fingerAt = WorldPosition(last);
    finger->Press(ViewPoint(fingerAt));
    Step();
    MoveFinger(fingerAt + QVector2D(0, 60), 4);
    RunFor(0.3f);
    MoveFinger(CellWorld(last) + fingerAt - WorldPosition(last), 8);

    PressBack();
    ASSERT_TRUE(WaitForMenu());
    finger->Release(ViewPoint(fingerAt));
    Step();
    ASSERT_TRUE(view->IsComplete());
    if (GetParam().tapHome) {
        ASSERT_TRUE(Menu()) << "still open while the last piece's effect runs";
        Tap("HomeButton");
    }
    EXPECT_TRUE(WaitForMenuGone());
    EXPECT_TRUE(TapThroughUntil([] { return Data().FindOrCreate(kPuzzle).numberCompleted == 1; }))
        << "the completion is recorded";
    EXPECT_THAT(recorder.Named(QStringLiteral("completed_game")), SizeIs(1));
    EXPECT_THAT(recorder.Named(QStringLiteral("quit_game")), testing::IsEmpty());
    EXPECT_FALSE(log.Contains(QStringLiteral("The view Games.CategoriesView has no configuration")));
    EXPECT_FALSE(Views::FindBuilder(kHomeName));
}

INSTANTIATE_TEST_SUITE_P(LastPieceUnderTheMenu, MenuFinishTest,
    testing::Values(FinishCase{"MenuLeftAlone", false}, FinishCase{"HomeTapped", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One finger carries a piece out of the tray while another taps the menu open
// and home: the save holds every cell once, and letting go afterwards, even
// with the play screen gone, breaks nothing.
TEST_F(MenuInGameTest, HomeDuringADragLeavesASaveOfEveryCellOnce)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(4);
    PieceView* carried = Tray()->PieceViews().front();
    fingerAt = WorldPosition(carried);
    finger->Press(ViewPoint(fingerAt));
    Step();
    MoveFinger(fingerAt + QVector2D(0, 60), 4);
    RunFor(0.3f);
    MoveFinger({-150, -200}, 6);
    ASSERT_TRUE(view->GetFreeAreaZone()->IsContains(carried)) << "out of the tray, still held";

    Pointer second(QuickWindow(), Root(), Pointer::Device::Touch, 2);
    second.Click(CentreOf(view, "MenuButton"));
    ASSERT_TRUE(WaitForMenu());
    second.Click(CentreOf(Menu(), "HomeButton"));
    ASSERT_TRUE(WaitForMenuGone());

    const std::shared_ptr<PuzzleSave> saved = JigsawUserDataStorage::LoadPuzzle(kPuzzle);
    ASSERT_TRUE(saved);
    std::set<std::pair<int, int>> cells;
    std::size_t listed = saved->boardZone.size() + saved->sortZone.size();
    for (const Vector2Int cell : saved->boardZone)
        cells.insert({cell.x, cell.y});
    for (const Vector2Int cell : saved->sortZone)
        cells.insert({cell.x, cell.y});
    for (const PieceSave& group : saved->freeZone) {
        cells.insert({group.position.x, group.position.y});
        ++listed;
        listed += group.children.size();
        for (const Vector2Int cell : group.children)
            cells.insert({cell.x, cell.y});
    }
    EXPECT_EQ(listed, 36u);
    EXPECT_EQ(cells.size(), 36u);
    ASSERT_THAT(saved->freeZone, SizeIs(1));
    EXPECT_EQ(saved->freeZone[0].position, carried->Position());

    // The home screen takes the play screen's place while the finger is still down.
    Views::Remove(builder);
    ASSERT_TRUE(StepUntil([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
    RunFor(0.5f);
    const QByteArray file = ReadAll(SavePath());
    MoveFinger({-100, -150}, 4);
    finger->Release(ViewPoint(fingerAt));
    RunFor(0.5f);
    EXPECT_EQ(ReadAll(SavePath()), file) << "nothing after the way out rewrites the save";
}

} // namespace
