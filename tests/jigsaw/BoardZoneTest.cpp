/*
 * Checks how the board zone of a 6 x 6 game measures its cells, decides whether a dropped piece
 * may be placed, takes pieces in for good and shows its picture. SetUp prepares the pattern, a
 * plain picture and the pointer input, but the board stays empty until a test calls SetupBoard, so
 * a test can change the records first. FillGame adds the 36 pieces that lookups by cell and the
 * place command work on. A command run through the play screen changes the state at once, while
 * the pieces travel over the following frames, so the tests look both before and after time
 * passes.
 */
#include "jigsaw/BoardFixture.h"

#include "jigsaw/commands/PlacePieceCommand.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "platform/input/PointerInput.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "support/PieceTesting.h"
#include "support/Pointer.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {} // namespace

// A 6 x 6 game on the 600 x 600 board: cells of 100 view units.
class BoardZoneTest : public BoardFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it installs the asset database that the pattern is looked up in
        // below.
        BoardFixture::SetUp();
        pattern_ = Assets::Find<PatternConfig>(QStringLiteral("6_36"));
        ASSERT_NE(pattern_, nullptr);
        // Six cells of 100 units make 600, so the picture covers the board one to one.
        QImage picture(600, 600, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkCyan);
        sprite_ = Sprite::Create(std::make_shared<const TextureImage>(picture), QRectF(0, 0, 600, 600));
        input_.Attach(QuickWindow());
        // With no threshold even the shortest pull counts as a drag, so a piece that stays put
        // does so because dragging it is off.
        input_.SetDragThreshold(0);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the input lets go of the window before the base
        // takes the fixture down.
        input_.Detach();
        BoardFixture::TearDown();
    }

    void SetupBoard() { board_->Setup(*pattern_, sprite_, kSize); }

    // Every piece of the game in grid order, each lying where the test put it (the origin).
    void FillGame()
    {
        view_->Model->number = 6;
        // The row is the outer loop, so piece (x, y) ends up at index y * 6 + x of the play
        // screen's list.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                view_->AddPieceView(MakePiece(x, y));
    }

    // The fixture's world is the 720 x 1280 canvas with its origin at the centre and y up.
    static QPointF ViewPoint(QVector2D world) { return {360.0 + world.x(), 640.0 - world.y()}; }

    PointerInput input_;
    const PatternConfig* pattern_ = nullptr;
    std::shared_ptr<Sprite> sprite_;
};

TEST_F(BoardZoneTest, CellCentresAreMeasuredFromTheBoardsCentre)
{
    SetupBoard();
    EXPECT_FLOAT_EQ(board_->PieceSize(), kSize);
    struct Case {
        Vector2Int cell;
        QVector3D centre;
    };
    // The grid is centred on the board: a centre is (cell - 2.5) * 100 on each axis, so column 2
    // gives -50 and row 3 gives 50.
    for (const Case& c : {Case{{0, 0}, {-250, -250, 0}}, {{5, 5}, {250, 250, 0}}, {{2, 3}, {-50, 50, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        EXPECT_EQ(board_->ReckonLocalPosition(c.cell), c.centre);
    }
}

TEST_F(BoardZoneTest, ThePlaceRuleTakesTheLowerBoundsAndLeavesTheUpper)
{
    SetupBoard();
    PieceView* piece = MakePiece(0, 0);
    ASSERT_TRUE(piece);
    struct Case {
        QVector2D local; // the piece's position in the board's frame; its cell's centre is (-250, -250)
        bool placed;
    };
    // On each axis the offset from the cell's centre must be at least -20 and less than 20. So x =
    // -270 (offset -20) is taken and x = -230 (offset 20) is not, and (-269.9, -230.1) passes with
    // offsets -19.9 and 19.9. One axis out of range is enough to refuse the piece.
    const std::vector<Case> cases = {
        {{-250, -250}, true}, {{-270, -250}, true}, {{-230, -250}, false}, {{-250.5f, -230.0f}, false},
        {{-269.9f, -230.1f}, true}, {{-250, -270}, true}, {{-270.1f, -250}, false},
        {{-150, -250}, false}, // the neighbour's cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x() << "," << c.local.y());
        SetWorldPosition(piece, BoardToWorld(c.local));
        EXPECT_EQ(board_->CanAddPiece(piece), c.placed);
    }

    // The tolerance is the record's.
    near_.placePieceBufferSize = 60;
    // The offset is now (50, -50), which the default tolerance refuses on both axes. No new setup
    // comes in between, so the rule has to read the record at the time of the check.
    SetWorldPosition(piece, BoardToWorld({-200, -300}));
    EXPECT_TRUE(board_->CanAddPiece(piece));
}

TEST_F(BoardZoneTest, PlacingAGroupTakesEveryPieceToItsOwnCellForGood)
{
    SetupBoard();
    FillGame();
    PieceView* root = view_->FindPieceView({1, 2});
    PieceView* right = view_->FindPieceView({2, 2});
    PieceView* above = view_->FindPieceView({1, 3});
    root->AddChild(right);
    root->AddChild(above);
    RunFor(0.25f);
    // Only the root is handed over; its two children come into the free area with it, which makes
    // three.
    freeArea_->AddView(root);
    ASSERT_EQ(freeArea_->PieceViews().size(), 3u);
    // Dropped (15, -10) off its cell, within the tolerance.
    SetWorldPosition(
        root, BoardToWorld(QVector2D(board_->ReckonLocalPosition({1, 2}).toVector2D()) + QVector2D(15, -10)));
    ASSERT_TRUE(board_->CanAddPiece(root));

    // Cell (1, 2) has its centre at (-150, -50), so the root starts from (-135, -60) in the
    // board's frame.
    view_->Execute(PlacePieceCommand::Make(root));

    // The move's state change happens at once, before any frame passes.
    EXPECT_EQ(board_->PieceViews(), (std::vector<PieceView*>{root, right, above}));
    // The command takes the whole group out of the free area and breaks it up: the root has no
    // children left, and the three pieces count singly on the board.
    EXPECT_EQ(board_->TotalPieces(), 3);
    EXPECT_TRUE(freeArea_->PieceViews().empty());
    EXPECT_TRUE(root->Children().empty());
    // Taken before any frame runs, to show below that the piece travels: after 0.1 s it has left
    // this point but not reached its cell, and after 0.25 s in all it is there.
    const QVector2D start = LocalPosition(right);
    RunFor(0.1f);
    EXPECT_NE(LocalPosition(right), start);
    EXPECT_NE(LocalPosition(right), board_->ReckonLocalPosition({2, 2}).toVector2D());
    RunFor(0.15f);
    for (PieceView* piece : {root, right, above}) {
        SCOPED_TRACE(piece->objectName().toStdString());
        EXPECT_TRUE(board_->Contains(piece));
        EXPECT_EQ(piece->parentItem(), board_->Anchor());
        ExpectNear(LocalPosition(piece), board_->ReckonLocalPosition(piece->Position()).toVector2D());
        EXPECT_FALSE(piece->Draggable()->isEnabled());
        EXPECT_FALSE(ActiveSelf(qvariant_cast<QQuickItem*>(piece->property("shadowImage"))));
    }
    // Former members keep pointing at their root.
    EXPECT_EQ(right->Parent(), root);
    // A neighbour of the group that was not part of it stays off the board, and three pieces of 36
    // do not complete the game.
    EXPECT_FALSE(board_->Contains(view_->FindPieceView({3, 2})));
    EXPECT_FALSE(view_->IsComplete());

    // A placed piece stays where it is when the player tries to drag it.
    const QVector2D cell = WorldPosition(root);
    // A real touch goes through the window and the pointer input, so this covers the whole path of
    // a drag and not just the disabled flag checked above.
    Pointer finger(QuickWindow(), Root(), Pointer::Device::Touch);
    finger.Drag(ViewPoint(cell), ViewPoint(cell + QVector2D(150, -200)));
    RunFor(0.3f);
    ExpectNear(WorldPosition(root), cell);
}

TEST_F(BoardZoneTest, PlacingSoundsThePlaceEffectOnce)
{
    SoundData sound;
    // The effect is looked up by name in the records, and the switch for effects is turned on
    // here, so both records must be in the database before the command runs.
    sound.sfx = true;
    SFXConfig effects;
    effects.items.push_back({QStringLiteral("piece_place"), QStringLiteral("Sounds/piece_place.wav")});
    DatabaseSource::Records records{{sound.Type().id, &sound}, {effects.Type().id, &effects}};
    Database::AddSource(std::make_shared<DatabaseSource>(records, DatabaseSource::LOW_PRIORITY));
    QStringList shots;
    CreateComponent<Sound>(Root(), [&](Sound& s) { s.SetSources(nullptr, std::make_unique<ShotCounter>(&shots)); });
    SetupBoard();
    FillGame();
    Step();

    view_->Execute(PlacePieceCommand::Make(Vector2Int{3, 4}));
    // Compared before any frame passes, so the sound belongs to the command itself and not to the
    // end of the movement. The list holds exactly one entry, named by the file without its folder.
    EXPECT_EQ(shots, QStringList{QStringLiteral("piece_place.wav")});
    EXPECT_TRUE(board_->Contains(view_->FindPieceView({3, 4})));
}

TEST_F(BoardZoneTest, FindsPiecesByCellRowByRowFromTheBottom)
{
    FillGame();
    // Index 2 * 6 + 4 = 16.
    EXPECT_EQ(view_->FindPieceView({4, 2}), view_->PieceViews()[16]);
    EXPECT_EQ(view_->FindPieceView({4, 2})->objectName(), QStringLiteral("4,2"));
    // By the same sum (6, 0) would give 6, the index of piece (0, 1), so the column has to be
    // checked against the grid on its own.
    EXPECT_EQ(view_->FindPieceView({6, 0}), nullptr); // off the grid, not the next row's first piece
    EXPECT_EQ(view_->FindPieceView({0, -1}), nullptr);
    EXPECT_EQ(view_->FindPieceView({4, 2})->parentItem(), view_->PieceGroup());

    // A move for a cell with no piece does nothing.
    view_->Execute(PlacePieceCommand::Make(Vector2Int{7, 7}));
    RunFrames(2);
    EXPECT_EQ(board_->TotalPieces(), 0);
}

TEST_F(BoardZoneTest, SetupGivesThePictureToTheEffectsAndFadesTheOutlineIn)
{
    auto* outline = Find<SpriteImage>("outline");
    auto* shine = Find<ShineEffect>("shine");
    auto* dissolve = Find<DissolveEffect>("dissolve");
    auto* preview = Find<SpriteImage>("preview");
    ASSERT_TRUE(outline && shine && dissolve && preview);
    SetupBoard();

    EXPECT_EQ(shine->GetSprite(), sprite_);
    EXPECT_EQ(preview->GetSprite(), sprite_);
    ASSERT_TRUE(dissolve->GetSprite());
    // The dissolve effect is compared by texture and rectangle, not by pointer: it may hold a
    // sprite of its own as long as it shows the same whole picture.
    EXPECT_EQ(dissolve->GetSprite()->Texture(), sprite_->Texture());
    EXPECT_EQ(dissolve->GetSprite()->Rect(), QRectF(0, 0, 600, 600));
    ASSERT_TRUE(outline->GetMaterial());
    EXPECT_EQ(outline->GetMaterial(), MaterialConfig::Find(pattern_->pictureMask));
    EXPECT_EQ(outline->GetMaterial()->shader, Material::Shader::PictureMask);

    // The fade starts from fully transparent, is under way at 0.1 s and has ended by 0.22 s. The
    // wide bounds in the middle leave the curve and the exact frame open.
    EXPECT_FLOAT_EQ(float(outline->opacity()), 0.0f);
    RunFor(0.1f);
    EXPECT_GT(outline->opacity(), 0.1);
    EXPECT_LT(outline->opacity(), 0.9);
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(float(outline->opacity()), 1.0f);

    // Setting up only hands the shine its picture; it stays hidden until the main picture is
    // shown.
    EXPECT_FALSE(ActiveSelf(shine));
    board_->ShowMainPicture();
    EXPECT_TRUE(ActiveSelf(shine));
}

TEST_F(BoardZoneTest, ThePreviewFollowsThePlayersSetting)
{
    auto* preview = Find<SpriteImage>("preview");
    ASSERT_TRUE(preview);
    // Set before SetupBoard, as the setup already applies the setting.
    data_.previewPicture = false;
    SetupBoard();
    EXPECT_FALSE(ActiveSelf(preview));

    data_.previewPicture = true;
    board_->UpdatePreview();
    EXPECT_TRUE(ActiveSelf(preview));

    // Without the record there is no setting to show it.
    Database::Clear();
    board_->UpdatePreview();
    EXPECT_FALSE(ActiveSelf(preview));
}
