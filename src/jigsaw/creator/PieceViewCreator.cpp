/*
 * Cuts one picture into a board sprite and a grid of piece views. Make fixes the piece size and
 * the grid number from the view's model; LoadTexture or SetTexture must then supply the picture
 * before SetupBoardZone and CreatePieceViews, whose sprites all share that texture. A piece's cut
 * in texels and its image in view units widen by the same neighbour rule, so the two must be
 * changed together.
 */
#include "jigsaw/creator/PieceViewCreator.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "database/records/Database.h"
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/MaskReadAhead.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/assets/Assets.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "platform/sprite/Sprite.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"

std::unique_ptr<PieceViewCreator> PieceViewCreator::Make(
    JigsawView* jigsawView, std::shared_ptr<TemplateLoad> pieceView)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<PieceViewCreator> creator(new PieceViewCreator());
    creator->jigsawView_ = jigsawView;
    creator->pieceViewTemplate_ = std::move(pieceView);
    creator->pieceSize_ = CalculatorPieceSize(jigsawView);
    creator->numberSquare_ = jigsawView->Model->number;
    return creator;
}

float PieceViewCreator::CalculatorPieceSize(const JigsawView* jigsawView)
{
    const BoardZone* board = jigsawView->GetBoardZone();
    const int number = jigsawView->Model->number;
    // Guards the division below: no board or no pieces per side gives size 0. A board 800 wide
    // with 8 pieces per side gives 100.
    if (!board || number <= 0)
        return 0.0f;
    return float(board->width()) / float(number);
}

const PatternConfig* PieceViewCreator::Pattern() const
{
    const auto* patterns = Database::Find<PatternsConfig>();
    return patterns ? patterns->Find(jigsawView_->Model->pattern) : nullptr;
}

Routine PieceViewCreator::LoadTexture()
{
    const PuzzleConfig* puzzle = Catalogue::FindPuzzle(jigsawView_->Model->puzzle);
    // An unknown puzzle ends here, before any mask is read, and leaves texture_ as it was.
    if (!puzzle)
        co_return;
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(puzzle->image, TextureSize::Full, TextureFormat::ARGB32);
    // Read while the picture loads rather than by the cut's first piece, which the player waits for.
    const MaskReadAhead masks(PatternMaterials());
    Routine wait = request->WaitFinish();
    co_await wait;
    Routine read = masks.Finish();
    // Waited for even when the picture failed, so the pattern's materials are made in either case.
    co_await read;
    // A failure clears any earlier texture; TextureWith and TextureHeight then give 0.
    texture_ = request->IsSuccess() ? request->Texture() : nullptr;
}

std::vector<const MaterialConfig*> PieceViewCreator::PatternMaterials() const
{
    std::vector<const MaterialConfig*> materials;
    const PatternConfig* pattern = Pattern();
    if (!pattern)
        return materials;
    for (const QString& name : {pattern->pieceMask, pattern->pieceShadowMask, pattern->pictureMask})
        if (const auto* material = Assets::Find<MaterialConfig>(name))
            materials.push_back(material);
    return materials;
}

void PieceViewCreator::SetupBoardZone()
{
    const PatternConfig* pattern = Pattern();
    BoardZone* board = jigsawView_->GetBoardZone();
    if (!pattern || !board)
        return;
    auto sprite = Sprite::Create(texture_, QRectF(0, 0, TextureWith(), TextureHeight()), {0.5, 0.5});
    board->Setup(*pattern, std::move(sprite), pieceSize_);
}

std::vector<PieceView*> PieceViewCreator::CreatePieceViews()
{
    std::vector<PieceView*> pieces;
    // Clamped before squaring: a number of -3 would otherwise reserve room for 9 pieces that the
    // loops never make.
    pieces.reserve(std::size_t(std::max(numberSquare_, 0) * std::max(numberSquare_, 0)));
    // A cell whose clone fails still adds a null, so x + y * number keeps pointing at the right
    // cell.
    for (int y = 0; y < numberSquare_; ++y)
        for (int x = 0; x < numberSquare_; ++x)
            pieces.push_back(CreatePieceView({x, y}));
    return pieces;
}

PieceView* PieceViewCreator::CreatePieceView(Vector2Int position)
{
    const PatternConfig* pattern = Pattern();
    // Without a pattern the piece is still made, with null materials and no drag offset set.
    const MaterialPtr pieceMask = pattern ? MaterialConfig::Find(pattern->pieceMask) : nullptr;
    const MaterialPtr pieceShadowMask = pattern ? MaterialConfig::Find(pattern->pieceShadowMask) : nullptr;
    std::shared_ptr<Sprite> sprite = CreateSprite(position);
    const QColor tint = FindColorMaskAt(position);

    auto* piece = qobject_cast<PieceView*>(pieceViewTemplate_ ? pieceViewTemplate_->Instantiate() : nullptr);
    if (!piece)
        return nullptr;
    // Placed locally: the clone sits at the free area's origin, as the template does.
    QQuickItem* area = jigsawView_->GetFreeAreaZone();
    // Two parents with two jobs: the item parent places the piece in the area's visual tree, the
    // QObject parent deletes it along with the area.
    piece->setParentItem(area);
    piece->setParent(area);

    // Setup comes first because AdjustRenderPosition reads the cell back through Position.
    piece->Setup(position, pieceSize_, numberSquare_);
    SetLocalPosition(piece, {0, 0});
    piece->SetupRender(std::move(sprite), tint);
    piece->SetupMaterials(pieceMask, pieceShadowMask);
    if (piece->Draggable() && pattern)
        piece->Draggable()->SetOffsetDrag(pattern->offsetDrag);
    AdjustRenderPosition(piece);
    piece->AdjustDragAnchor();
    return piece;
}

std::shared_ptr<Sprite> PieceViewCreator::CreateSprite(Vector2Int position) const
{
    const float s = PieceTextureSize();
    // Texture rows count from the bottom, like grid rows: y itself, not RevertY(y).
    QRectF rect = ExpandSprite(QRectF(position.x * s, position.y * s, s, s), position);
    // Keeps the cut inside the picture. Cells are square and sized by the width alone, so a
    // picture of 800 x 790 cut 8 x 8 has cells of 100 texels; the top row's cut starts at 650 with
    // height 150, would end at 800, and is shortened to 140.
    if (rect.x() + rect.width() > TextureWith())
        rect.setWidth(TextureWith() - rect.x());
    if (rect.y() + rect.height() > TextureHeight())
        rect.setHeight(TextureHeight() - rect.y());
    return Sprite::Create(texture_, rect, {0.5, 0.5});
}

// Adds half a cell on each side that has a neighbour and nothing at the picture's edge. With 8 per
// side and cells of 100 texels, cell (0, 0) becomes (0, 0, 150, 150) and cell (3, 3) becomes (250,
// 250, 200, 200).
QRectF PieceViewCreator::ExpandSprite(const QRectF& rect, Vector2Int position) const
{
    const float h = HalfPieceTextureSize();
    const float left = position.x > 0 ? h : 0.0f;
    const float right = position.x < MaxIndex() ? h : 0.0f;
    const float below = RevertY(position.y) < MaxIndex() ? h : 0.0f;
    const float above = RevertY(position.y) > 0 ? h : 0.0f;
    // Only the left and below margins move the origin; the size takes both margins of its axis.
    return QRectF(rect.x() - left, rect.y() - below, rect.width() + left + right, rect.height() + below + above);
}

// Repeats ExpandSprite's neighbour rule in view units. Widening one side by half a piece moves the
// image's centre a quarter piece that way, so the cell itself stays put. With pieces of 100, cell
// (0, 0) gets 150 x 150 at offset (25, 25); an inner cell gets 200 x 200, its opposite offsets
// cancelling to 0.
void PieceViewCreator::AdjustRenderPosition(PieceView* piece) const
{
    QQuickItem* render = piece->MainRender();
    if (!render)
        return;
    const Vector2Int position = piece->Position();
    const float p = pieceSize_;
    float width = p;
    float height = p;
    QVector2D offset;
    if (position.x > 0) {
        width += HalfPieceSize();
        offset.setX(offset.x() - QuartPieceSize());
    }
    if (position.x < MaxIndex()) {
        width += HalfPieceSize();
        offset.setX(offset.x() + QuartPieceSize());
    }
    if (RevertY(position.y) < MaxIndex()) {
        height += HalfPieceSize();
        offset.setY(offset.y() - QuartPieceSize());
    }
    if (RevertY(position.y) > 0) {
        height += HalfPieceSize();
        offset.setY(offset.y() + QuartPieceSize());
    }
    // Sized first: the local position is the rectangle's centre.
    piece->SetRenderSize(QSizeF(width, height));
    SetLocalPosition(render, offset);
}

// ColorAt is given the row counted from the top, hence RevertY. Without a colour configuration the
// tint is an invalid QColor.
QColor PieceViewCreator::FindColorMaskAt(Vector2Int position) const
{
    const auto* colors = Database::Find<ColorMaskConfig>();
    return colors ? colors->ColorAt(position.x, RevertY(position.y)) : QColor();
}
