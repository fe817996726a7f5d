#include "render/ShippedConfigOnTheDisplay.h"

#include "database/records/Database.h"
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/header/HeaderView.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/assets/Assets.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "platform/sprite/Sprite.h"
#include "requests/AssetLocation.h"
#include "support/PieceTesting.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <optional>

namespace {

// No texel of a photograph is exactly this.
const QColor kBackground(255, 0, 255);

bool SameTint(QRgb texel, QColor tint)
{
    return qRed(texel) == tint.red() && qGreen(texel) == tint.green();
}

} // namespace

// A 6 x 6 cut of a built-in picture through the shipped pattern and materials,
// drawn by the GPU in a real window: the outline must come from the mask.
class RenderCheck : public ShippedConfigOnTheDisplay {
protected:
    // Shows the window (the canvas scaled to fit) and renders one frame.
    QImage Render()
    {
        QuickWindow()->setColor(kBackground);
        ShowOnTheDisplay();
        Step();
        return QuickWindow()->grabWindow();
    }

    // A creator for a 6 x 6 game of the first flower picture on a creator view,
    // its picture loaded as a game's start loads it; nothing (and a failure)
    // when the view, the piece template or the picture does not load.
    std::unique_ptr<PieceViewCreator> LoadFlowerCut()
    {
        QString error;
        auto* view = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Test/CreatorView"), Root(), &error));
        EXPECT_TRUE(view) << error.toStdString();
        const auto pieceTemplate = TemplateLoad::Start(QStringLiteral("Pieces/Piece"));
        for (int i = 0; i < 100 && !pieceTemplate->IsDone(); ++i)
            Step();
        EXPECT_TRUE(pieceTemplate->IsReady());
        if (!view || !pieceTemplate->IsReady())
            return nullptr;
        view->Model->puzzle = QStringLiteral("Categories_flowers_01");
        view->Model->pattern = QStringLiteral("6_36");
        view->Model->number = 6;
        auto creator = PieceViewCreator::Make(view, pieceTemplate);
        const RoutineHandle loading = view->StartRoutine(creator->LoadTexture());
        EXPECT_TRUE(WaitFor([&] { return !loading.IsRunning(); }));
        return creator;
    }

    // Where texel `at` (top-left image coordinates of the picture) of `image`'s sprite is on the grab.
    static QPoint OnScreen(const SpriteImage* image, QPointF at, qreal pixelRatio)
    {
        const QRectF source = image->GetSprite()->ImageRect();
        const QPointF local((at.x() - source.x()) / source.width() * image->width(),
            (at.y() - source.y()) / source.height() * image->height());
        const QPointF scene = image->mapToScene(local) * pixelRatio;
        return {int(std::floor(scene.x())), int(std::floor(scene.y()))};
    }
};

TEST_F(RenderCheck, ATabIsDrawnOnItsOwnerAndLeftOpenOnItsNeighbour)
{
    const std::unique_ptr<PieceViewCreator> creator = LoadFlowerCut();
    ASSERT_TRUE(creator && creator->Texture());
    const QImage picture = creator->Texture()->Pixels();
    const std::vector<PieceView*> pieces = creator->CreatePieceViews();
    ASSERT_EQ(pieces.size(), 36u);

    // Two horizontal neighbours in the middle of the grid, laid apart in the free area.
    const Vector2Int leftCell{2, 3};
    const Vector2Int rightCell{3, 3};
    PieceView* left = pieces[std::size_t(leftCell.x + leftCell.y * 6)];
    PieceView* right = pieces[std::size_t(rightCell.x + rightCell.y * 6)];
    for (PieceView* piece : pieces)
        SetActive(piece, piece == left || piece == right);
    SetWorldPosition(left, {-170, -260});
    SetWorldPosition(right, {170, -260});

    // Which of the two has the tab on the shared edge: its tint reaches into the other's cell.
    const QImage mask = QImage(AssetLocation::GetBuiltInUri(QStringLiteral("Patterns/6_36/mask.png")))
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(mask.isNull());
    const double cell = mask.width() / 6.0;
    const auto cellSquare = [&](Vector2Int c) {
        return QRect(int(std::ceil(c.x * cell)), int(std::ceil((5 - c.y) * cell)), int(cell) - 1, int(cell) - 1);
    };
    const QColor leftTint = left->MainImage()->Color().toRgb();
    const QColor rightTint = right->MainImage()->Color().toRgb();
    // The texel of `tint` inside `square` farthest from any other colour (a tab's middle).
    const auto deepest = [&](QRect square, QColor tint) -> std::optional<QPoint> {
        std::optional<QPoint> best;
        int bestDepth = 0;
        for (int y = square.top(); y <= square.bottom(); y += 2)
            for (int x = square.left(); x <= square.right(); x += 2) {
                int depth = 0;
                while (depth < 60 && SameTint(mask.pixel(x + depth, y), tint)
                    && SameTint(mask.pixel(x - depth, y), tint) && SameTint(mask.pixel(x, y + depth), tint)
                    && SameTint(mask.pixel(x, y - depth), tint))
                    ++depth;
                if (depth > bestDepth) {
                    bestDepth = depth;
                    best = QPoint(x, y);
                }
            }
        return bestDepth >= 12 ? best : std::nullopt;
    };
    PieceView* owner = left;
    PieceView* other = right;
    std::optional<QPoint> tab = deepest(cellSquare(rightCell), leftTint);
    if (!tab) {
        owner = right;
        other = left;
        tab = deepest(cellSquare(leftCell), rightTint);
    }
    ASSERT_TRUE(tab) << "the mask has no tab on the shared edge";

    const QImage shot = Render();
    ASSERT_FALSE(shot.isNull());
    const QString folder = ArtifactFolder();
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("piece_outline.png"))));
    const qreal ratio = shot.devicePixelRatio();
    // Both pieces and their shadows draw from two textures: the picture and the mask.
    EXPECT_EQ(TextureCache::Count(QuickWindow()), 2);

    // Mask and picture share texture coordinates.
    const QPointF texel(
        (tab->x() + 0.5) * picture.width() / mask.width(), (tab->y() + 0.5) * picture.height() / mask.height());
    const QColor truth = picture.pixelColor(int(texel.x()), int(texel.y()));
    const QColor onOwner = shot.pixelColor(OnScreen(owner->MainImage(), texel, ratio));
    const QColor onOther = shot.pixelColor(OnScreen(other->MainImage(), texel, ratio));
    EXPECT_GT(Distance(onOwner, kBackground), 60) << "the tab is missing on " << owner->objectName().toStdString();
    EXPECT_LT(Distance(onOwner, truth), 48) << "the tab shows the wrong part of the picture";
    EXPECT_LT(Distance(onOther, kBackground), 12) << "the hole is filled on " << other->objectName().toStdString();

    // The flash raises the tint's blue channel: the piece lights up, its outline stays.
    for (PieceView* piece : {left, right}) {
        QColor lit = piece->MainImage()->Color();
        lit.setBlueF(0.6f);
        piece->MainImage()->SetColor(lit);
    }
    const QImage flashed = Render();
    const QColor litOwner = flashed.pixelColor(OnScreen(owner->MainImage(), texel, ratio));
    EXPECT_GT(litOwner.lightness(), onOwner.lightness() + 20);
    EXPECT_LT(Distance(flashed.pixelColor(OnScreen(other->MainImage(), texel, ratio)), kBackground), 12);
    for (PieceView* piece : {left, right}) {
        QColor plain = piece->MainImage()->Color();
        plain.setBlueF(0);
        piece->MainImage()->SetColor(plain);
    }

    // Upright: the middle of each cell shows the picture's own texel there.
    for (PieceView* piece : {left, right}) {
        const Vector2Int c = piece->Position();
        const QPointF middle((c.x + 0.5) * picture.width() / 6.0, (5 - c.y + 0.5) * picture.height() / 6.0);
        const QColor expected = picture.pixelColor(int(middle.x()), int(middle.y()));
        EXPECT_LT(Distance(shot.pixelColor(OnScreen(piece->MainImage(), middle, ratio)), expected), 48)
            << piece->objectName().toStdString();
    }
}

// The board's effects over a picture: the dissolve shows nothing at 0 and all at
// 1, the shine brightens its band and leaves the picture plain once past.
TEST_F(RenderCheck, TheDissolveAndTheShineDrawThePicture)
{
    const auto picture = std::make_shared<const TextureImage>(
        QImage(AssetLocation::GetBuiltInUri(QStringLiteral("Categories/flowers/01.jpg")))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    ASSERT_FALSE(picture->isNull());
    auto* dissolve = new DissolveEffect(Root());
    dissolve->setSize({300, 300});
    SetWorldPosition(dissolve, {-180, 300});
    dissolve->SetTexture(picture);
    auto* shine = new ShineEffect(Root());
    shine->setSize({300, 300});
    SetWorldPosition(shine, {180, 300});
    shine->SetTexture(picture);
    auto* outline = new SpriteImage(Root());
    outline->setSize({300, 300});
    SetWorldPosition(outline, {0, -200});
    outline->SetMaterial(MaterialConfig::Find(QStringLiteral("PictureMask6_36")));

    const auto at = [](QQuickItem* item, QPointF local, const QImage& shot) {
        return shot.pixelColor((item->mapToScene(local) * shot.devicePixelRatio()).toPoint());
    };
    dissolve->SetFactor(0);
    shine->SetProgress(0.5);
    const QImage hidden = Render();
    dissolve->SetFactor(1);
    shine->SetProgress(1);
    const QImage shown = Render();
    EXPECT_EQ(TextureCache::Count(QuickWindow()), 2); // the two effects share the picture's
    EXPECT_TRUE(shown.save(QDir(ArtifactFolder()).filePath(QStringLiteral("effects.png"))));
    dissolve->SetFactor(0.5);
    const QImage half = Render();
    EXPECT_TRUE(half.save(QDir(ArtifactFolder()).filePath(QStringLiteral("effects_half.png"))));

    int before = 0;
    int after = 0;
    int halfShown = 0;
    for (int y = 10; y < 300; y += 20)
        for (int x = 10; x < 300; x += 20) {
            before += Distance(at(dissolve, QPointF(x, y), hidden), kBackground) > 12;
            after += Distance(at(dissolve, QPointF(x, y), shown), kBackground) > 12;
            halfShown += Distance(at(dissolve, QPointF(x, y), half), kBackground) > 12;
        }
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 15 * 15);
    EXPECT_GT(halfShown, 15 * 15 / 5);
    EXPECT_LT(halfShown, 15 * 15 * 4 / 5);

    // The band's middle at progress 0.5 crosses the centre of the picture.
    EXPECT_GT(at(shine, QPointF(150 + 0.35 * 75, 150), hidden).lightness(),
        at(shine, QPointF(150 + 0.35 * 75, 150), shown).lightness() + 30);
    // The outline draws the pattern's cut lines and leaves the rest open.
    int lines = 0;
    for (int x = 0; x < 300; ++x)
        lines += Distance(at(outline, QPointF(x, 125), shown), kBackground) > 12; // along the middle of a row
    EXPECT_GT(lines, 5);
    EXPECT_LT(lines, 200);
}

// The real play screen with its header shown: a free piece carried over the
// header is drawn on top of it, picture and all.
TEST_F(RenderCheck, APieceCarriedOverTheHeaderIsDrawnAboveIt)
{
    auto* view = NewFlowerPlayScreen(QStringLiteral("6_36"), 6);
    ASSERT_TRUE(view);
    const std::vector<PieceView*> pieces = CutFlowerPieces(view, [this] { Step(); });
    ASSERT_EQ(pieces.size(), 36u);
    for (PieceView* piece : pieces)
        SetActive(piece, false);
    PieceView* carried = view->FindPieceView(Vector2Int{2, 3});
    SetActive(carried, true);
    view->GetFreeAreaZone()->AddView(carried);
    // As a drag's start leaves it: held, and drawn above the zoomed free area's clip.
    view->GetZoomArea()->Hold(carried);
    view->GetZoomArea()->Carry(carried);
    view->Header()->Appear();
    RunFor(1.0f);
    auto* header = view->findChild<QQuickItem*>(QStringLiteral("Header"));
    ASSERT_TRUE(header);
    SetWorldPosition(carried, WorldPosition(header) + QVector2D(-150, 0));

    const QImage shot = Render();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(ArtifactFolder());
    EXPECT_TRUE(shot.save(QDir(ArtifactFolder()).filePath(QStringLiteral("carried_over_header.png"))));
    const QImage picture(AssetLocation::GetBuiltInUri(QStringLiteral("Categories/flowers/01.jpg")));
    ASSERT_FALSE(picture.isNull());
    const QColor middle
        = picture.pixelColor(int(2.5 * picture.width() / 6.0), int((5 - 3 + 0.5) * picture.height() / 6.0));
    const qreal ratio = shot.devicePixelRatio();
    const auto at
        = [&](QQuickItem* item, QPointF local) { return shot.pixelColor((item->mapToScene(local) * ratio).toPoint()); };
    const QColor headerColour = at(header, {header->width() - 140, 10});
    ASSERT_GT(Distance(middle, headerColour), 60) << "the cell's middle must stand out from the header";

    EXPECT_LT(Distance(at(carried, {carried->width() / 2, carried->height() / 2}), middle), 48);
}

// Once drawn, the picture and the mask let their pixels go; when the window's
// graphics are thrown away and made anew, they are read again and the pieces
// look as they did.
TEST_F(RenderCheck, PicturesLetTheirPixelsGoOnceDrawnAndAreReadAgainForANewSceneGraph)
{
    const std::unique_ptr<PieceViewCreator> creator = LoadFlowerCut();
    ASSERT_TRUE(creator && creator->Texture());
    const std::shared_ptr<const TextureImage> picture = creator->Texture();
    const std::vector<PieceView*> pieces = creator->CreatePieceViews();
    ASSERT_EQ(pieces.size(), 36u);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        SetWorldPosition(pieces[i], {-250 + 100 * float(i % 6), -400 + 100 * float(i / 6)});
    const std::shared_ptr<const TextureImage> mask = pieces.front()->MainImage()->GetMaterial()->mask;
    ASSERT_TRUE(mask);
    EXPECT_TRUE(picture->HoldsPixels() && mask->HoldsPixels()) << "nothing is drawn yet";

    const QImage first = Render();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(picture->HoldsPixels());
    EXPECT_FALSE(mask->HoldsPixels());

    QuickWindow()->setPersistentGraphics(false);
    QuickWindow()->setPersistentSceneGraph(false);
    QuickWindow()->hide();
    QuickWindow()->releaseResources();
    ASSERT_TRUE(WaitFor([this] { return TextureCache::Count(QuickWindow()) == 0; }))
        << "hiding the window throws its scene graph away";

    const QImage again = Render();
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(TextureCache::Count(QuickWindow()), 2);
    EXPECT_FALSE(picture->HoldsPixels());
    int differing = 0;
    for (int y = 0; y < first.height(); y += 3)
        for (int x = 0; x < first.width(); x += 3)
            differing += Distance(first.pixelColor(x, y), again.pixelColor(x, y)) > 2;
    EXPECT_EQ(differing, 0) << "the pieces look as they did";
    EXPECT_GT(ShareOf(again, again.rect(), kBackground, 2), 0.05);
    EXPECT_LT(ShareOf(again, again.rect(), kBackground, 2), 0.95) << "the pieces are drawn";
}
