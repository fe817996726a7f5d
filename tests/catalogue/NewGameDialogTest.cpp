/*
 * Drives the dialog that starts or resumes a puzzle with simulated taps, and follows each choice
 * through to the screen that opens next. The tests first prepare the catalogue, a save or the
 * picture, then open the dialog and read its items by object name. After Play, the checks move to
 * the JigsawArgument handed to the play screen and, for a resumed game, to the pieces in its
 * zones. Opening and closing take time, so the tests wait for a condition before they read the
 * result. The last tests open views with arguments they cannot use and expect them to close.
 */
#include "catalogue/CatalogueScreens.h"

#include "catalogue/category/CategoryView.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/newgame/PatternSelection.h"
#include "catalogue/newgame/PatternSelectionItem.h"
#include "catalogue/widgets/ProcessView.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "services/dialogs/MessageDialog.h"
#include "services/dialogs/Pool.h"

#include <QFile>

namespace {

const QString kNewGameDialog = QString::fromUtf8(NewGameDialog::kViewName);
const QString kJigsawView = QString::fromUtf8(JigsawView::kViewName);
const QString kMessageDialog = QString::fromUtf8(MessageDialog::kViewName);

// Keeps the order of the pieces, so comparing the result with a saved zone checks the order as
// well as the set of cells.
std::vector<Vector2Int> Cells(const std::vector<PieceView*>& pieces)
{
    std::vector<Vector2Int> cells;
    for (const PieceView* piece : pieces)
        cells.push_back(piece->Position());
    return cells;
}

// The dialog opened for a puzzle of the test category, as a thumbnail or the
// result flow opens it; the finger plays it.
class NewGameDialogTest : public CatalogueScreenTest {
protected:
    // Returns after waiting for CanPlay, so a test that needs the dialog before that point, or
    // with no pattern chosen, has to open it another way. The result is null if the view is not a
    // NewGameDialog; the expectation here does not stop the test, so callers assert the pointer
    // themselves.
    NewGameDialog* Open(const QString& puzzleId, std::function<void()> onPlay = {}, std::function<void()> onCancel = {})
    {
        builder = OpenAndSettle(kNewGameDialog, NewGameDialog::Argument::Make(puzzleId, onPlay, onCancel));
        auto* dialog = qobject_cast<NewGameDialog*>(builder->view.data());
        EXPECT_TRUE(dialog && WaitFor([dialog] { return dialog->CanPlay(); }));
        return dialog;
    }

    // Taps the middle of the item named `name` inside `view`, laid out as for a drawn frame.
    void Tap(QQuickItem* view, const char* name)
    {
        // A missing item ends only this helper, because ASSERT in a void function returns from
        // that function; the failure is recorded and the calling test goes on.
        auto* item = view->findChild<QQuickItem*>(QString::fromUtf8(name));
        ASSERT_TRUE(item) << name;
        // Positions set by a parent's layout are applied when it is polished. Without this the
        // centre could be computed from a stale position and the click would land elsewhere.
        if (item->parentItem())
            item->parentItem()->ensurePolished();
        finger->Click(CentreOf(view, name));
    }

    // The index counts toggles in the order the dialog offers them, and must be within the list
    // because the lookup is not bounds checked.
    void TapToggle(NewGameDialog* dialog, int index)
    {
        PatternSelectionItem* item = Toggles(dialog)[std::size_t(index)];
        item->parentItem()->ensurePolished();
        // Toggles are reached by index, not by object name, so the centre is mapped to root
        // coordinates here: a toggle 200 wide and 100 high is clicked at its own point (100, 50).
        finger->Click(item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)));
        Step();
    }

    static PatternSelection* Patterns(NewGameDialog* dialog)
    {
        return dialog->findChild<PatternSelection*>(QStringLiteral("PatternSelection"));
    }
    static const std::vector<PatternSelectionItem*>& Toggles(NewGameDialog* dialog)
    {
        return Patterns(dialog)->Items();
    }
    static QString TextOf(QQuickItem* view, const char* name)
    {
        // The name must belong to an item inside the view; the lookup is used without a null
        // check.
        return view->findChild<QQuickItem*>(QString::fromUtf8(name))->property("text").toString();
    }
    static bool Shown(QQuickItem* view, const char* name)
    {
        return ActiveSelf(view->findChild<QQuickItem*>(QString::fromUtf8(name)));
    }
    // The names of the toggles that are on.
    static QStringList TogglesOn(NewGameDialog* dialog)
    {
        // Follows the order of the toggles. An empty list means that no toggle is on.
        QStringList on;
        for (PatternSelectionItem* item : Toggles(dialog))
            if (item->IsOn())
                on << item->config()->Name();
        return on;
    }
    static MaterialPtr MaterialOf(const QString& pattern)
    {
        // Goes from the pattern's name to its PatternsConfig entry and from that entry's
        // pictureMask to the material, so the expected value comes from the same configuration and
        // not from a copy in the test. The pattern must be a known one.
        return MaterialConfig::Find(Database::Find<PatternsConfig>()->Find(pattern)->pictureMask);
    }

    // The argument the play screen was opened with, once it is open.
    std::shared_ptr<JigsawArgument> PlayScreenArgument()
    {
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. If the
        // wait fails, the empty list gives null, as does an argument of another type, so callers
        // assert the result.
        EXPECT_TRUE(StepUntil([] { return !OpenBuilders(kJigsawView).empty(); }));
        const std::vector<ViewBuilderPtr> open = OpenBuilders(kJigsawView);
        // Being listed as open does not mean that the view is built; a test that needs the pieces
        // has to wait further.
        return open.empty() ? nullptr : std::dynamic_pointer_cast<JigsawArgument>(open.front()->addArgument);
    }

    ViewBuilderPtr builder;
};

TEST_F(NewGameDialogTest, NewGameFormSelectsTheDefaultAndPlayCutsTheChosenPattern)
{
    AddCategory(1);
    // Set before the dialog opens. 9_81 is the third of the four patterns offered, so a dialog
    // that simply picked the first one would fail.
    catalogue.items.front().puzzles[0].defaultPattern = QStringLiteral("9_81");
    // Starts before the dialog opens, so errors logged while it loads are caught by the check at
    // the end.
    const LogCapture log;
    NewGameDialog* dialog = Open(Puzzle(0).id());
    ASSERT_TRUE(dialog);

    EXPECT_TRUE(Shown(dialog, "NewGamePart"));
    EXPECT_TRUE(Shown(dialog, "HeaderNewGame"));
    EXPECT_FALSE(Shown(dialog, "ResumePart"));
    EXPECT_FALSE(Shown(dialog, "HeaderResumeGame"));
    EXPECT_FLOAT_EQ(CanvasAlpha(Patterns(dialog)), 1.0f);
    // An assertion, because the loop below indexes four toggles.
    ASSERT_EQ(Toggles(dialog).size(), 4u);
    // Every piece-count label of a toggle shows number x number.
    const char* const counts[] = {"36", "64", "81", "100"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The count and at members of a QQmlListProperty are function pointers that take the
        // property itself, hence the named variable whose address is passed. For 6_36 both labels
        // must read 36.
        QQmlListProperty<QQuickItem> labels = Toggles(dialog)[i]->numberPiecesLabel();
        ASSERT_EQ(labels.count(&labels), 2);
        for (qsizetype label = 0; label < labels.count(&labels); ++label)
            EXPECT_EQ(labels.at(&labels, label)->property("text").toString(), QString::fromUtf8(counts[i]));
    }

    EXPECT_EQ(TogglesOn(dialog), QStringList{QStringLiteral("9_81")});
    EXPECT_EQ(dialog->patternSelected()->Name(), QStringLiteral("9_81"));
    // Kept for the whole test: the same item is read again after the tap to see its material
    // follow the choice.
    auto* cut = dialog->findChild<SpriteImage*>(QStringLiteral("PatternImage"));
    EXPECT_EQ(cut->GetMaterial(), MaterialOf(QStringLiteral("9_81")));
    EXPECT_TRUE(dialog->findChild<SpriteImage*>(QStringLiteral("Picture"))->GetSprite()) << "the picture is shown";

    // Index 1 is 8_64, which differs from the default, so the argument checked after Play can only
    // hold it if the tap counted.
    TapToggle(dialog, 1);
    EXPECT_EQ(TogglesOn(dialog), QStringList{QStringLiteral("8_64")}) << "the toggles exclude each other";
    EXPECT_EQ(cut->GetMaterial(), MaterialOf(QStringLiteral("8_64")));
    TapToggle(dialog, 1);
    EXPECT_EQ(TogglesOn(dialog), QStringList{QStringLiteral("8_64")}) << "a chosen toggle stays chosen";

    Tap(dialog, "PlayButton");
    const std::shared_ptr<JigsawArgument> argument = PlayScreenArgument();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->puzzle, Puzzle(0).id());
    EXPECT_FALSE(argument->restore);
    EXPECT_EQ(argument->pattern, QStringLiteral("8_64"));
    EXPECT_FALSE(argument->rotate) << "pieces do not turn unless asked";
    EXPECT_TRUE(OpenBuilders(kNewGameDialog).empty());
    // Joining the messages and comparing them with an empty text makes a failure print the errors
    // themselves.
    EXPECT_EQ(log.Texts(LogLevel::Error).join(u'\n').toStdString(), "");
}

// Complements the form test, where the switch is left alone and the argument carries rotate as
// false.
TEST_F(NewGameDialogTest, TheRotateSwitchStartsOffAndATapOnItStartsAGameWithTurningPieces)
{
    AddCategory(1);
    NewGameDialog* dialog = Open(Puzzle(0).id());
    ASSERT_TRUE(dialog);
    auto* rotate = dialog->findChild<Toggle*>(QStringLiteral("RotateToggle"));
    ASSERT_TRUE(rotate);
    EXPECT_FALSE(rotate->isOn());
    EXPECT_GE(rotate->height(), 96.0);

    Tap(dialog, "RotateToggle");
    Step();
    EXPECT_TRUE(rotate->isOn());
    Tap(dialog, "PlayButton");
    const std::shared_ptr<JigsawArgument> argument = PlayScreenArgument();
    ASSERT_TRUE(argument);
    EXPECT_TRUE(argument->rotate);
    EXPECT_FALSE(argument->restore);
}

// Builds a save by hand with pieces in all three zones, checks what the dialog shows of it, then
// plays and compares the zones of the play screen with the save.
TEST_F(NewGameDialogTest, ResumeFormShowsTheSaveAndRestoresExactlyItsBoard)
{
    AddCategory(1);
    const QString id = Puzzle(0).id();
    auto save = std::make_shared<PuzzleSave>();
    save->model = std::make_shared<JigsawModel>();
    *save->model = {id, QStringLiteral("6_36"), 6, 4242, 125.0f};
    // The cells are deliberately out of row order, so a restore that sorted them would fail the
    // comparison below.
    save->boardZone = {{0, 0}, {5, 5}, {1, 0}};
    // Two groups: a root at (2, 3) with two children, and a root at (4, 1) with none. Each has its
    // own position, one with a negative x and one with a negative y, so swapped groups or lost
    // signs would show.
    save->freeZone = {{{2, 3}, QVector2D(-150.0f, 40.5f), {{3, 3}, {2, 4}}}, {{4, 1}, QVector2D(180.25f, -60.0f), {}}};
    // The cells already used: three on the board and four in the free area. It must match the two
    // zones above, or a cell would be saved twice or not at all.
    const std::vector<Vector2Int> elsewhere = {{0, 0}, {5, 5}, {1, 0}, {2, 3}, {3, 3}, {2, 4}, {4, 1}};
    // Runs backwards so that the sorted zone has an order of its own: 35 is cell (5, 5), which is
    // on the board, so the first cell stored is 34, or (4, 5). The zone ends up with 36 - 7 = 29
    // cells.
    for (int i = 35; i >= 0; --i) {
        const Vector2Int cell{i % 6, i / 6};
        if (std::find(elsewhere.begin(), elsewhere.end(), cell) == elsewhere.end())
            save->sortZone.push_back(cell);
    }
    // Must come before the dialog opens, since the form it shows depends on there being a save.
    Record().SnapShot(id, save);

    NewGameDialog* dialog = Open(id);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isNewGame());
    EXPECT_TRUE(Shown(dialog, "ResumePart"));
    EXPECT_TRUE(Shown(dialog, "HeaderResumeGame"));
    EXPECT_FALSE(Shown(dialog, "NewGamePart"));
    EXPECT_FALSE(Shown(dialog, "HeaderNewGame"));
    // Only the three board pieces count, not those joined in the free area: 3 / 36 is 8.33
    // percent.
    EXPECT_EQ(TextOf(dialog, "PercentLabel"), QStringLiteral("8% done")) << "3 of 36, truncated";
    // 125 seconds played is 2 x 60 + 5.
    EXPECT_EQ(TextOf(dialog, "PlayingTime"), QStringLiteral("2m 5s"));
    EXPECT_EQ(TextOf(dialog, "NumberPieces"), QStringLiteral("36"));
    EXPECT_EQ(dialog->findChild<SpriteImage*>(QStringLiteral("PatternImage"))->GetMaterial(),
        MaterialOf(QStringLiteral("6_36")));
    // The pattern list is invisible and lets taps through.
    EXPECT_FLOAT_EQ(CanvasAlpha(Patterns(dialog)), 0.0f);
    EXPECT_FALSE(Interactable(Patterns(dialog)));
    EXPECT_FALSE(BlocksRaycasts(Patterns(dialog)));

    Tap(dialog, "PlayButton");
    const std::shared_ptr<JigsawArgument> argument = PlayScreenArgument();
    ASSERT_TRUE(argument);
    EXPECT_TRUE(argument->restore);
    EXPECT_EQ(argument->puzzle, id);

    const ViewBuilderPtr play = OpenBuilders(kJigsawView).front();
    // The builder is listed before its view is ready, so this waits for the view to exist and for
    // its opening to finish.
    ASSERT_TRUE(WaitFor([&] { return play->view && !play->adding.IsRunning(); }));
    RunFor(1.0f);
    auto* view = qobject_cast<JigsawView*>(play->view.data());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->TotalPieces(), 36);
    EXPECT_EQ(view->Model->seed, 4242);
    EXPECT_EQ(Cells(view->GetBoardZone()->PieceViews()), save->boardZone);
    EXPECT_EQ(Cells(view->GetSortedZone()->PieceViews()), save->sortZone);
    // The save has one entry for each group, with the other pieces listed as its children, so only
    // the roots are matched against it.
    std::vector<PieceView*> roots;
    for (PieceView* piece : view->GetFreeAreaZone()->PieceViews())
        if (piece->IsRoot())
            roots.push_back(piece);
    // Stops the test before the loop could index past the end of the saved groups.
    ASSERT_EQ(roots.size(), save->freeZone.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i]->Position(), save->freeZone[i].position) << i;
        EXPECT_EQ(Cells(roots[i]->Children()), save->freeZone[i].children) << i;
        // Coordinates are compared with a small tolerance because they are floating point; cells
        // are compared exactly.
        EXPECT_NEAR(LocalPosition(roots[i]).x(), save->freeZone[i].viewPosition.x(), 0.01f) << i;
        EXPECT_NEAR(LocalPosition(roots[i]).y(), save->freeZone[i].viewPosition.y(), 0.01f) << i;
    }
}

// The form was decided when the picture arrived; the game is decided at Play.
TEST_F(NewGameDialogTest, PlayReadsWhetherTheGameIsNewWhenItIsTapped)
{
    AddCategory(1);
    const QString id = Puzzle(0).id();
    SaveGame(id, 9);
    NewGameDialog* dialog = Open(id);
    ASSERT_TRUE(dialog);
    // The resume form must be showing first, otherwise deleting the save below would prove
    // nothing.
    ASSERT_TRUE(Shown(dialog, "ResumePart"));
    // Deletes the save without going through the dialog, whose resume form was chosen while the
    // save still existed.
    Record().DeleteSave(id);
    RunFor(0.6f);
    Tap(dialog, "PlayButton");
    const std::shared_ptr<JigsawArgument> argument = PlayScreenArgument();
    ASSERT_TRUE(argument);
    EXPECT_FALSE(argument->restore);
    EXPECT_EQ(argument->pattern, QStringLiteral("6_36")) << "the saved game's pattern, selected by the resume form";
}

// One answer to the confirmation. The button field is matched against the label on screen, and
// saveKept decides every expectation after the click.
struct DeleteCase {
    const char* name;
    const char* button;
    bool saveKept;
};

class DeleteConfirmationTest : public NewGameDialogTest, public testing::WithParamInterface<DeleteCase> {};

// The confirmation reverses the usual pair: the way back is blue and first.
TEST_P(DeleteConfirmationTest, OnlyOkDeletesTheSaveAndTurnsTheDialogIntoANewGame)
{
    // The save uses 6_36 and the default is 8_64, so the selected pattern at the end tells whether
    // the dialog still resumes or has become a new game.
    AddCategory(1, {QStringLiteral("6_36"), QStringLiteral("8_64")});
    catalogue.items.front().puzzles[0].defaultPattern = QStringLiteral("8_64");
    const QString id = Puzzle(0).id();
    SaveGame(id, 9);
    const QString saveFile = JigsawUserDataStorage::MakePath(id);
    // Checked beforehand, so that finding no file later means it was deleted and not that it was
    // never written.
    ASSERT_TRUE(QFile::exists(saveFile));
    NewGameDialog* dialog = Open(id);
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->isNewGame());

    RunFor(0.6f);
    Tap(dialog, "DeleteButton");
    Step();
    Tap(dialog, "DeleteButton"); // a second tap asks nothing more
    // Waits until the confirmation has finished opening, so that its buttons are in place when
    // they are read and clicked.
    ASSERT_TRUE(StepUntil([] {
        const auto open = OpenBuilders(kMessageDialog);
        return !open.empty() && open.front()->view && !open.front()->adding.IsRunning();
    }));
    ASSERT_EQ(OpenBuilders(kMessageDialog).size(), 1u);
    auto* confirmation = qobject_cast<MessageDialog*>(OpenBuilders(kMessageDialog).front()->view.data());
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->headerLabel()->property("text").toString(), QStringLiteral("Delete game"));
    auto* buttons = confirmation->findChild<QQuickItem*>(QStringLiteral("Buttons"));
    // Lets the row place its buttons before their positions are used for the click.
    buttons->ensurePolished();
    QStringList shown;
    QQuickItem* chosen = nullptr;
    for (QQuickItem* button : buttons->childItems()) {
        if (!button->isVisible())
            continue;
        const QString text = button->findChild<QQuickItem*>(QStringLiteral("Label"))->property("text").toString();
        const QString colour = button->property("tint").value<QColor>().name();
        // Label and tint are joined into one text, such as Cancel/#3a86c8, so a single comparison
        // covers which buttons are visible, their order and their colours.
        shown << text + u'/' + colour;
        if (text == QString::fromUtf8(GetParam().button))
            chosen = button;
    }
    EXPECT_EQ(shown.join(u' ').toStdString(), "Cancel/#3a86c8 OK/#8d99ae");
    ASSERT_TRUE(chosen);
    finger->Click(chosen->mapToItem(Root(), QPointF(chosen->width() / 2, chosen->height() / 2)));
    ASSERT_TRUE(StepUntil([] { return OpenBuilders(kMessageDialog).empty(); }));
    Step();

    ASSERT_EQ(OpenBuilders(kNewGameDialog).size(), 1u) << "the dialog stays";
    // The record and the file are checked separately, since a save gone from one could remain in
    // the other.
    EXPECT_EQ(Record().IsSaving(id), GetParam().saveKept);
    EXPECT_EQ(QFile::exists(saveFile), GetParam().saveKept);
    EXPECT_EQ(dialog->isNewGame(), !GetParam().saveKept);
    EXPECT_EQ(Shown(dialog, "ResumePart"), GetParam().saveKept);
    EXPECT_EQ(Shown(dialog, "NewGamePart"), !GetParam().saveKept);
    EXPECT_EQ(dialog->patternSelected()->Name(), GetParam().saveKept ? QStringLiteral("6_36") : QStringLiteral("8_64"));
    // On the resume form no toggle is on even though patternSelected still names the saved
    // pattern. After OK the default's toggle is on.
    EXPECT_EQ(TogglesOn(dialog), GetParam().saveKept ? QStringList() : QStringList{QStringLiteral("8_64")});
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeleteConfirmationTest,
    testing::Values(DeleteCase{"Cancel", "Cancel", true}, DeleteCase{"Ok", "OK", false}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// The name is both the test's suffix and the selector of the way out: Play and Close are matched
// by text, and any other name presses the back key.
struct WayOutCase {
    const char* name;
    bool played; // onPlay runs, else onCancel
};

class WayOutTest : public NewGameDialogTest, public testing::WithParamInterface<WayOutCase> {};

// Each callback notes whether the dialog was still open, then opens a screen of
// its own, as the result flow's callbacks do: after Play that screen must give
// way to the play screen, so onPlay has run before the play screen was asked for.
TEST_P(WayOutTest, PlayRunsOnPlayFirstAndCloseOrBackRunCancelOnceTheDialogHasGone)
{
    AddCategory(1);
    const QString ownScreen = QStringLiteral("Games.CategoriesView");
    QStringList notes;
    // Builds a callback for either outcome. It looks for the dialog when it runs, not when it is
    // made, and it writes to notes by reference, so it must not run after the test has ended.
    const auto note = [&notes, ownScreen](const char* what) {
        return [&notes, ownScreen, what] {
            notes << QString::fromUtf8(what) + (OpenBuilders(kNewGameDialog).empty() ? " after" : " before")
                    + " the dialog went";
            Views::AddView(ownScreen);
        };
    };
    NewGameDialog* dialog = Open(Puzzle(0).id(), note("play"), note("cancel"));
    ASSERT_TRUE(dialog);
    RunFor(0.6f);
    const std::string way = GetParam().name;
    if (way == "Play")
        Tap(dialog, "PlayButton");
    else if (way == "Close")
        Tap(dialog, "CloseButton");
    else
        TapKey(QuickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(StepUntil([] { return OpenBuilders(kNewGameDialog).empty(); }));
    // Gives a callback that runs after the dialog has gone, and the screen it opens, time to
    // finish. A second or unwanted callback would also show up here.
    RunFor(1.0f);
    // The notes are joined, so the comparison fails if no callback ran, if both ran or if one ran
    // twice.
    EXPECT_EQ(notes.join(u',').toStdString(),
        GetParam().played ? "play after the dialog went" : "cancel after the dialog went");
    EXPECT_EQ(OpenBuilders(kJigsawView).size(), GetParam().played ? 1u : 0u);
    EXPECT_EQ(OpenBuilders(ownScreen).size(), GetParam().played ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
    testing::Values(WayOutCase{"Play", true}, WayOutCase{"Close", false}, WayOutCase{"BackKey", false}),
    [](const testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });

// 7_49 is listed by the puzzle but is not a known pattern, so two toggles are expected from three
// names.
TEST_F(NewGameDialogTest, EveryOpeningOffersThePuzzlesKnownPatternsOnce)
{
    AddCategory(1, {QStringLiteral("6_36"), QStringLiteral("7_49"), QStringLiteral("8_64")});
    const LogCapture log;
    // The second opening shows whether toggles are left over from the first: the pool must again
    // have two active items, not four.
    for (int opening = 0; opening < 2; ++opening) {
        NewGameDialog* dialog = Open(Puzzle(0).id());
        ASSERT_TRUE(dialog);
        QStringList names;
        for (PatternSelectionItem* item : Toggles(dialog))
            names << item->config()->Name();
        EXPECT_EQ(names.join(u' ').toStdString(), "6_36 8_64") << opening;
        auto* pool = dialog->findChild<Pool*>(QStringLiteral("PatternPool"));
        EXPECT_EQ(pool->Actives().size(), 2u) << opening;
        dialog->OnClickClose();
        // The first dialog has to be gone before the next one opens, as the loop counts on a fresh
        // opening.
        ASSERT_TRUE(StepUntil([] { return OpenBuilders(kNewGameDialog).empty(); }));
    }
    // One message for each of the two openings.
    EXPECT_EQ(log.Count(QStringLiteral("PatternSelection skips the unknown pattern 7_49")), 2);
}

TEST_F(NewGameDialogTest, PlayWaitsForAPatternToCut)
{
    AddCategory(1, {QStringLiteral("6_36"), QStringLiteral("8_64")});
    // A pattern that is not among the two offered, so the dialog has no default to select.
    catalogue.items.front().puzzles[0].defaultPattern = QStringLiteral("10_100");
    // Opened directly because Open waits for CanPlay, while this test has to look at the button
    // before the dialog is ready.
    const ViewBuilderPtr opening = Views::AddView(kNewGameDialog, NewGameDialog::Argument::Make(Puzzle(0).id()));
    ASSERT_TRUE(StepUntil([&] { return opening->view; }));
    auto* dialog = qobject_cast<NewGameDialog*>(opening->view.data());
    auto* play = dialog->findChild<Button*>(QStringLiteral("PlayButton"));
    EXPECT_FALSE(play->interactable()) << "before the picture request has ended";
    ASSERT_TRUE(WaitFor([dialog] { return Shown(dialog, "NewGamePart"); }));
    // Leaves time for a late selection, so the checks below do not pass merely because they came
    // too early.
    RunFor(0.5f);

    // The default is not offered: nothing is chosen, and Play does nothing.
    EXPECT_TRUE(TogglesOn(dialog).isEmpty());
    EXPECT_FALSE(dialog->patternSelected());
    EXPECT_FALSE(play->interactable());
    Tap(dialog, "PlayButton");
    // Leaves time for a play screen to appear, so that finding none means the tap had no effect.
    RunFor(0.5f);
    EXPECT_EQ(OpenBuilders(kNewGameDialog).size(), 1u);
    EXPECT_TRUE(OpenBuilders(kJigsawView).empty());

    // Choosing the first pattern, 6_36, is the only change made before Play becomes available.
    TapToggle(dialog, 0);
    EXPECT_TRUE(play->interactable());
    Tap(dialog, "PlayButton");
    const std::shared_ptr<JigsawArgument> argument = PlayScreenArgument();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->pattern, QStringLiteral("6_36"));
}

// A puzzle whose picture is nowhere still gets its form; the game it starts is
// the play screen's picture failure, never a board of blank pieces.
TEST_F(NewGameDialogTest, APictureThatFailsStillLeadsToAGameThatSaysSo)
{
    AddCategory(1);
    // Removed before the dialog opens, so its picture request finds no file at the downloaded
    // location.
    QFile::remove(AssetLocation::GetDownloadedUri(Puzzle(0).image));
    // Open waits for CanPlay here too, so a failed picture must not keep Play disabled.
    NewGameDialog* dialog = Open(Puzzle(0).id());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->findChild<SpriteImage*>(QStringLiteral("Picture"))->GetSprite());
    EXPECT_TRUE(Shown(dialog, "NewGamePart"));
    RunFor(0.6f);
    Tap(dialog, "PlayButton");
    ASSERT_TRUE(PlayScreenArgument());
    ASSERT_TRUE(WaitFor([] { return !OpenBuilders(kMessageDialog).empty(); })) << "the play screen tells the player";
    const auto* play = qobject_cast<JigsawView*>(OpenBuilders(kJigsawView).front()->view.data());
    ASSERT_TRUE(play);
    // The play screen is open but has made no pieces.
    EXPECT_EQ(play->TotalPieces(), 0);
}

// The argument is a function, so it is built inside the running test and not when the suite's
// values are set up.
struct WrongOpeningCase {
    const char* name;
    const char* view;
    std::function<ViewArgumentPtr()> argument;
    const char* error;
};

// Uses the catalogue fixture directly, since these views close by themselves and need none of the
// dialog helpers.
class WrongOpeningTest : public CatalogueScreenTest, public testing::WithParamInterface<WrongOpeningCase> {};

TEST_P(WrongOpeningTest, IsLoggedAndTheViewCloses)
{
    AddCategory(1);
    const LogCapture log;
    const ViewBuilderPtr opening = Views::AddView(QString::fromUtf8(GetParam().view), GetParam().argument());
    bool removed = false;
    // The removal itself is awaited, because an empty list of open builders could not tell a
    // closed view from one that never opened.
    opening->EventRemove([&removed] { removed = true; });
    ASSERT_TRUE(StepUntil([&] { return removed; }));
    RunFor(0.5f);
    EXPECT_TRUE(OpenBuilders(QString::fromUtf8(GetParam().view)).empty());
    EXPECT_TRUE(log.Contains(QString::fromUtf8(GetParam().error))) << log.Texts().join(u'\n').toStdString();
}

// Covers an argument of the wrong type for each view, no argument at all, and an argument of the
// right type whose puzzle is not in the catalogue. The expected texts must match what the views
// log.
INSTANTIATE_TEST_SUITE_P(Arguments, WrongOpeningTest,
    testing::Values(WrongOpeningCase{"CategoryWithAGameArgument", CategoryView::kViewName,
                        [] { return JigsawArgument::MakeNewGame(QStringLiteral("x"), QStringLiteral("6_36")); },
                        "CategoryView must be opened with a CategoryConfig; it closes"},
        WrongOpeningCase{"CategoryWithNothing", CategoryView::kViewName, [] { return ViewArgumentPtr(); },
            "CategoryView must be opened with a CategoryConfig; it closes"},
        WrongOpeningCase{"DialogWithACategory", NewGameDialog::kViewName,
            [] { return std::make_shared<CategoryConfig>(); },
            "NewGameDialog must be opened with a NewGameDialog.Argument; it closes"},
        WrongOpeningCase{"DialogForAnUnknownPuzzle", NewGameDialog::kViewName,
            [] { return NewGameDialog::Argument::Make(QStringLiteral("Categories_tests_99")); },
            "NewGameDialog found no puzzle Categories_tests_99 in the catalogue; it closes"}),
    [](const testing::TestParamInfo<WrongOpeningCase>& info) { return std::string(info.param.name); });

TEST_F(NewGameDialogTest, AnUnknownPuzzleRunsTheOpenersCancelOnceClosed)
{
    AddCategory(1);
    int cancelled = 0;
    const ViewBuilderPtr opening = Views::AddView(
        kNewGameDialog, NewGameDialog::Argument::Make(QStringLiteral("Categories_tests_99"), {}, [&] { ++cancelled; }));
    bool removed = false;
    // Stays false if the view is never removed, and also if onCancel has already run by then. With
    // the count of 1 checked below, this proves that the removal came first.
    opening->EventRemove([&] { removed = cancelled == 0; });
    RunFor(1.0f);
    EXPECT_TRUE(removed) << "closed before onCancel ran";
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(OpenBuilders(kNewGameDialog).empty());
}

} // namespace
