/*
 * Checks how a picture is cut into pieces: the texels each piece takes, its size and place in the
 * view, its tint, its materials and its drag anchor. The fixture loads the shipped configuration,
 * a small play screen and the piece template. A test then fills in the model, makes a creator from
 * it, gives it a picture or lets it load one, and only then asks for pieces. Sprite rectangles
 * count in texels from the bottom left, while item geometry counts in view units with y downwards.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/assets/Assets.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "platform/sprite/Sprite.h"

#include <vector>

// A play screen with a board 600 wide and a free area, the shipped
// configuration, and the real piece template.
class PieceViewCreatorTest : public GameTest {
protected:
    // The order matters: the configuration has to be found through the asset database before its
    // records can join the record database, and both stand before the view and the template are
    // built.
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        auto* master = assets_.Find<ScriptableSource>(QStringLiteral("MasterData"));
        ASSERT_TRUE(master);
        Database::AddSource(std::make_shared<DatabaseSource>(master->Generate(), DatabaseSource::LOW_PRIORITY));
        QString error;
        view_ = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Test/CreatorView"), Root(), &error));
        ASSERT_TRUE(view_) << error.toStdString();
        piece_ = TemplateLoad::Start(QStringLiteral("Pieces/Piece"));
        // The template loads over several frames, so the game is stepped until it is done. The
        // limit of 100 turns a load that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 100 && !piece_->IsDone(); ++i)
            Step();
        ASSERT_TRUE(piece_->IsReady()) << piece_->Error().toStdString();
    }

    // The asset database is a member of this fixture, so the global pointer to it is cleared
    // before the fixture is destroyed.
    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }

    // A creator over a blank picture of `width` x `height` texels.
    std::unique_ptr<PieceViewCreator> Make(int number, int width = 1200, int height = 1200)
    {
        // The pattern stays 6_36 whatever `number` is; it is `number` that sets how many cells
        // share the board's width.
        view_->Model->pattern = QStringLiteral("6_36");
        view_->Model->number = number;
        auto creator = PieceViewCreator::Make(view_, piece_);
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::gray);
        // Handing the texture over directly skips LoadTexture, so these tests need neither a
        // runner nor a cache.
        creator->SetTexture(std::make_shared<const TextureImage>(picture));
        return creator;
    }

    // A creator for a 6 x 6 game of the first flower picture, with the runner
    // and the caching its loading needs.
    std::unique_ptr<PieceViewCreator> FlowerCreator()
    {
        // The creator returned here has no texture yet: the caller starts LoadTexture and waits
        // for it before cutting.
        AddRunner();
        AddCaching();
        view_->Model->puzzle = QStringLiteral("Categories_flowers_01");
        view_->Model->pattern = QStringLiteral("6_36");
        view_->Model->number = 6;
        return PieceViewCreator::Make(view_, piece_);
    }

    // The item's rectangle in its parent's coordinates, y downwards and without any scale.
    static QRectF Geometry(const QQuickItem* item) { return QRectF(item->position(), item->size()); }

    // An entry outside the configured colours throws from at() instead of reading past the list.
    static QColor Tint(int entry) { return Database::Find<ColorMaskConfig>()->colors.at(std::size_t(entry)); }

    AssetDatabase assets_;
    JigsawView* view_ = nullptr;
    std::shared_ptr<TemplateLoad> piece_;
};

TEST_F(PieceViewCreatorTest, EachPieceShowsItsCellAndHalfOfEveryNeighbour)
{
    auto creator = Make(6);
    // The board is 600 wide and has 6 cells to a side: 600 / 6 = 100 view units. The picture has
    // 1200 / 6 = 200 texels to a cell, so two texels make one view unit.
    EXPECT_FLOAT_EQ(creator->PieceSize(), 100.0f);
    EXPECT_FLOAT_EQ(PieceViewCreator::CalculatorPieceSize(view_), 100.0f);
    struct Case {
        Vector2Int cell;
        QRectF sprite; // texels, origin bottom-left
        QSizeF image; // view units
        QVector2D offset; // local position of the image rectangle
        int tint; // entry of the tint colours
    };
    // Cell (1, 0) spans texels 200 to 400 across; half a neighbour on both sides makes that 100 to
    // 500. Upwards it spans 0 to 200 and gains 100 only at the top, as nothing lies below. The
    // image is thus 200 x 150 units, and its middle sits 75 - 50 = 25 above the cell's middle. The
    // tints fit twice the row's parity, counted from the top, plus the column's parity: row 5,
    // column 1 gives 2 + 1 = 3.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0, 300, 300}, {150, 150}, {25, 25}, 2}, // row 5 from the top
        {{1, 0}, {100, 0, 400, 300}, {200, 150}, {0, 25}, 3}, {{2, 3}, {300, 500, 400, 400}, {200, 200}, {0, 0}, 0},
        {{5, 5}, {900, 900, 300, 300}, {150, 150}, {-25, -25}, 1}, // ends on the picture's edges, not clamped
    };
    const MaterialPtr main = MaterialConfig::Find(QStringLiteral("PieceMask6_36"));
    const MaterialPtr shadow = MaterialConfig::Find(QStringLiteral("PieceShadow6_36"));
    ASSERT_TRUE(main && shadow);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        PieceView* piece = creator->CreatePieceView(c.cell);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->objectName(), QStringLiteral("%1,%2").arg(c.cell.x).arg(c.cell.y));
        EXPECT_EQ(piece->parentItem(), view_->GetFreeAreaZone());
        EXPECT_EQ(piece->size(), QSizeF(100, 100));
        EXPECT_EQ(piece->MainImage()->GetSprite()->Rect(), c.sprite);
        EXPECT_EQ(piece->MainImage()->GetSprite()->Pivot(), QPointF(0.5, 0.5));
        EXPECT_EQ(piece->MainRender()->size(), c.image);
        EXPECT_EQ(LocalPosition(piece->MainRender()), c.offset);
        EXPECT_EQ(piece->MainImage()->Color(), Tint(c.tint));
        EXPECT_EQ(piece->MainImage()->GetMaterial(), main);
        // The picture covers that rectangle in the piece: the cell's, moved by the offset (y up).
        const SpriteImage* image = piece->MainImage();
        // Turns the offset, which has y up, into item coordinates with y down. For cell (0, 0) the
        // left edge is 50 + 25 - 75 = 0 and the top edge 50 - 25 - 75 = -50, so the picture
        // overhangs the cell by half a cell at the top.
        const QRectF shown(
            QPointF(50 + c.offset.x() - c.image.width() / 2, 50 - c.offset.y() - c.image.height() / 2), c.image);
        EXPECT_EQ(image->mapRectToItem(piece, QRectF(QPointF(), image->size())), shown);

        auto* shadowImage = qvariant_cast<SpriteImage*>(piece->property("shadowImage"));
        ASSERT_TRUE(shadowImage);
        // The shadow takes the very sprite and tint of the picture; only its material and its
        // place differ.
        EXPECT_EQ(shadowImage->GetSprite(), piece->MainImage()->GetSprite());
        EXPECT_EQ(shadowImage->Color(), Tint(c.tint));
        EXPECT_EQ(shadowImage->GetMaterial(), shadow);
        // Down and right of the picture by the template's cast offset.
        EXPECT_EQ(shadowImage->CastOffset(), QPointF(4, 4));
        EXPECT_EQ(Geometry(shadowImage), QRectF(QPointF(4, 4), c.image));

        EXPECT_FLOAT_EQ(piece->Draggable()->Offset(), 80.0f); // the pattern's offsetDrag
        // Relative to the cell's middle, so half a cell down: the middle of the bottom edge of a
        // lone piece.
        EXPECT_EQ(piece->Draggable()->DragAnchor(), QVector2D(0, -50));
    }
    EXPECT_EQ(main->shader, Material::Shader::PieceMask);
    EXPECT_EQ(shadow->shader, Material::Shader::PieceShadow);
    EXPECT_EQ(main->mask, shadow->mask); // one mask picture, read once
}

TEST_F(PieceViewCreatorTest, PiecesComeRowByRowFromTheBottomOverOneTexture)
{
    auto creator = Make(6);
    const std::vector<PieceView*> pieces = creator->CreatePieceViews();
    ASSERT_EQ(pieces.size(), 36u);
    // The index is y * 6 + x: 8 is 1 * 6 + 2, cell (2, 1), and 35 is 5 * 6 + 5, the top right
    // cell.
    EXPECT_EQ(pieces[8]->Position(), (Vector2Int{2, 1}));
    EXPECT_EQ(pieces[35]->Position(), (Vector2Int{5, 5}));
    for (const PieceView* piece : pieces)
        EXPECT_EQ(piece->MainImage()->GetSprite()->Texture(), creator->Texture()); // shared, never copied
    // Neighbours never share a tint.
    EXPECT_NE(pieces[0]->MainImage()->Color(), pieces[1]->MainImage()->Color());
    // Index 1 is the neighbour to the right, index 6 the one above.
    EXPECT_NE(pieces[0]->MainImage()->Color(), pieces[6]->MainImage()->Color());
}

TEST_F(PieceViewCreatorTest, SpritesAreClampedOnlyPastThePicture)
{
    // The picture is 100 texels short of square, yet the cells still measure 200, its width over
    // six. Row 5 would reach from 900 to 1200 and is cut at 1100, which leaves 200 of 300; row 4
    // with its upper half neighbour ends exactly at 1100 and loses nothing.
    auto creator = Make(6, 1200, 1100);
    PieceView* top = creator->CreatePieceView({3, 5});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->MainImage()->GetSprite()->Rect(), QRectF(500, 900, 400, 200)); // ends at row 1100
    PieceView* corner = creator->CreatePieceView({5, 4});
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->MainImage()->GetSprite()->Rect(), QRectF(900, 700, 300, 400)); // 1100 exactly: kept
}

TEST_F(PieceViewCreatorTest, ASinglePieceIsTheWholeCell)
{
    // With one cell there is no neighbour on any side, so nothing is added to the cell and the
    // image needs no offset.
    auto creator = Make(1);
    PieceView* piece = creator->CreatePieceView({0, 0});
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->MainImage()->GetSprite()->Rect(), QRectF(0, 0, 1200, 1200));
    EXPECT_EQ(piece->MainRender()->size(), QSizeF(600, 600));
    EXPECT_EQ(LocalPosition(piece->MainRender()), QVector2D(0, 0));
    // The parts over the picture and the cell follow the cut's sizes, not the template's.
    EXPECT_EQ(Geometry(piece->MainImage()), QRectF(0, 0, 600, 600));
    EXPECT_EQ(Geometry(qvariant_cast<SpriteImage*>(piece->property("shadowImage"))), QRectF(4, 4, 600, 600));
    EXPECT_EQ(Geometry(piece->Draggable()), QRectF(0, 0, 600, 600));
    // The members' container covers the cell, in the piece.
    QQuickItem* members = piece->ChildTransform();
    // Mapped into the piece before comparing, so the container's own position and scale count too.
    EXPECT_EQ(members->mapRectToItem(piece, QRectF(QPointF(), members->size())), QRectF(0, 0, 600, 600));
}

TEST_F(PieceViewCreatorTest, ThePatternsMasksAreReadWhileThePictureLoadsAndTheCutUsesThem)
{
    auto creator = FlowerCreator();
    const std::vector<const MaterialConfig*> materials = creator->PatternMaterials();
    // The order is part of the contract: the checks at the end take entry 0 for the picture and
    // entry 1 for the shadow.
    ASSERT_EQ(materials.size(), 3u); // piece, shadow and outline
    // Making the creator must not read any mask; that is left to the loading below.
    for (const MaterialConfig* material : materials)
        EXPECT_TRUE(material->MaskUnread()) << material->Name().toStdString();

    const RoutineHandle loading = view_->StartRoutine(creator->LoadTexture());
    // Loading is a routine that goes on over frames, so the test steps the game until its handle
    // stops running.
    ASSERT_TRUE(WaitFor([&] { return !loading.IsRunning(); }));
    for (const MaterialConfig* material : materials) {
        EXPECT_FALSE(material->MaskUnread()) << material->Name().toStdString();
        EXPECT_TRUE(material->Material()->mask) << material->Name().toStdString();
    }
    PieceView* piece = creator->CreatePieceView({2, 3});
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->MainImage()->GetMaterial(), materials[0]->Material());
    EXPECT_EQ(piece->ShadowImage()->GetMaterial(), materials[1]->Material());
    // The two materials differ but share one mask.
    EXPECT_EQ(piece->MainImage()->GetMaterial()->mask, piece->ShadowImage()->GetMaterial()->mask);
}

TEST_F(PieceViewCreatorTest, LoadsTheCataloguePictureAndGivesTheBoardItsSize)
{
    auto creator = FlowerCreator();
    const RoutineHandle loading = view_->StartRoutine(creator->LoadTexture());
    ASSERT_TRUE(WaitFor([&] { return !loading.IsRunning(); }));
    ASSERT_TRUE(creator->Texture());
    EXPECT_EQ(creator->Texture()->size(), QSize(1024, 1024)); // full size, not the requested 512
    // Called once the texture is there; it passes the cell size, again 600 / 6, on to the board.
    creator->SetupBoardZone();
    EXPECT_FLOAT_EQ(view_->GetBoardZone()->PieceSize(), 100.0f);

    // An unknown puzzle leaves nothing to cut.
    view_->Model->puzzle = QStringLiteral("Categories_flowers_99");
    // A new creator for the changed model. Its routine has to end by itself within three frames
    // and leave the texture null, which is how a caller can tell that there is nothing to cut.
    auto missing = PieceViewCreator::Make(view_, piece_);
    const RoutineHandle none = view_->StartRoutine(missing->LoadTexture());
    RunFrames(3);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_FALSE(missing->Texture());
}
