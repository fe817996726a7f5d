#include "jigsaw/autoplay/AutoPlayer.h"

#include "database/records/Database.h"
#include "jigsaw/autoplay/OpenViews.h"
#include "jigsaw/autoplay/ZoomFraming.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/config/PieceTurnConfig.h"
#include "jigsaw/drag/SortedZoneSwitchDrag.h"
#include "jigsaw/model/QuarterTurn.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/Raycast.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "services/ads/HouseAdView.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// World units the pointer travels per frame while pulling a piece up: past the
// input's drag threshold in two frames, past the tray's switch in the next.
constexpr float kPullStep = 15.0f;
constexpr int kMaxPullFrames = 40;
// Gestures in a row that may fail (a covered piece, a scroll instead of a pick-up) before the player gives up.
constexpr int kMaxFailures = 12;
// Kept between a resting piece's pointer and the tray, so the piece is not let back in.
constexpr float kTrayMargin = 12.0f;
// How close the dropped root must end to its aim; the drop rules allow 20.
constexpr float kAimTolerance = 2.0f;
// Frames the player waits at most for the pieces to come to rest before a move.
constexpr int kMaxSettleFrames = 120;

QRectF WorldRect(const QQuickItem* item)
{
    const QVector2D centre = WorldPosition(item);
    const float scale = WorldScale(item);
    const float w = float(item->width()) * scale;
    const float h = float(item->height()) * scale;
    return {centre.x() - w / 2, centre.y() - h / 2, w, h};
}

float PieceTurnTime()
{
    const auto* config = Database::Find<PieceTurnConfig>();
    return config ? config->turnTime : PieceTurnConfig().turnTime;
}

const DetectNearConfig& DetectNear()
{
    static const DetectNearConfig defaults;
    const auto* config = Database::Find<DetectNearConfig>();
    return config ? *config : defaults;
}

} // namespace

std::optional<AutoPlayer::Mode> AutoPlayer::ParseMode(const QString& text)
{
    if (text.isEmpty() || text == u"place")
        return Mode::Place;
    if (text == u"link")
        return Mode::Link;
    return std::nullopt;
}

AutoPlayer* AutoPlayer::Attach(JigsawView* view, Mode mode)
{
    return CreateComponent<AutoPlayer>(view, [&](AutoPlayer& player) {
        player.setObjectName(QStringLiteral("AutoPlayer"));
        player.view_ = view;
        player.mode_ = mode;
    });
}

bool AutoPlayer::IsSolved() const
{
    return view_ && view_->TotalPieces() > 0 && view_->IsComplete();
}

void AutoPlayer::Start()
{
    StartRoutine(Play());
}

bool AutoPlayer::AcceptsInput() const
{
    if (!view_ || !window() || !view_->isVisible() || !BlocksRaycasts(view_) || !Interactable(view_))
        return false;
    if (const ViewBuilderPtr builder = Views::FindBuilder(view_.data()); builder && builder->adding.IsRunning())
        return false;
    return view_->TotalPieces() > 0 && view_->GetSortedZone() && view_->GetFreeAreaZone() && view_->GetBoardZone();
}

Routine AutoPlayer::Play()
{
    const WaitUntil ready([this] { return AcceptsInput(); });
    co_await ready;
    pointer_.emplace(window());
    LogStart();

    int failures = 0;
    while (!IsSolved() && failures < kMaxFailures && (maxDrops == 0 || drops_ < maxDrops)) {
        Routine settle = Settle();
        co_await settle;
        Routine show = ShowHiddenTrayPieces();
        co_await show;
        bool moved = false;
        Routine move = mode_ == Mode::Link ? PlayLink(moved) : PlayPlace(moved);
        co_await move;
        failures = moved ? 0 : failures + 1;
        const WaitSeconds rest(restSeconds);
        co_await rest;
    }
    if (!IsSolved()) {
        if (failures >= kMaxFailures) {
            gaveUp_ = true;
            Log::Error(
                u"AutoPlayer gives up after {0} drops: {1} moves in a row failed, {2} of {3} pieces are on the board",
                drops_, failures, view_->GetBoardZone()->TotalPieces(), view_->TotalPieces());
        }
        done_ = true;
        co_return;
    }
    Log::Info(u"AutoPlayer placed the last piece after {0} drops", drops_);
    if (leaveResult) {
        Routine leave = LeaveResult();
        co_await leave;
    }
    done_ = true;
}

Routine AutoPlayer::Settle()
{
    // Spots are chosen by where pieces lie, so a move waits until the slides
    // of the last one have ended; a resumed game's free groups are still on
    // their way to their saved places when the screen first takes input.
    std::vector<QVector2D> before = PiecePositions();
    for (int frame = 0; frame < kMaxSettleFrames; ++frame) {
        const NextFrame next;
        co_await next;
        std::vector<QVector2D> now = PiecePositions();
        if (now == before)
            co_return;
        before = std::move(now);
    }
}

Routine AutoPlayer::PlayPlace(bool& moved)
{
    const std::vector<PieceView*> roots = FreeRoots();
    if (!roots.empty()) {
        Routine show = ShowOnScreen(roots.front(), false);
        co_await show;
        Routine move = MoveFreeGroup(roots.front(), CellWorld(roots.front()), moved);
        co_await move;
        co_return;
    }
    const std::vector<PieceView*> reachable = ReachableTrayPieces();
    if (!reachable.empty()) {
        Routine show = ShowOnScreen(reachable.front(), true);
        co_await show;
        Routine move = MoveTrayPiece(reachable.front(), CellWorld(reachable.front()), 0, moved);
        co_await move;
        co_return;
    }
    Routine scroll = ScrollTray(200.0f);
    co_await scroll;
}

Routine AutoPlayer::PlayLink(bool& moved)
{
    Routine fit = FitBoard();
    co_await fit;
    SortedZone* tray = view_->GetSortedZone();
    const std::vector<PieceView*> roots = FreeRoots();
    const std::vector<PieceView*> reachable = ReachableTrayPieces();
    // A finished group, or the tray empty: to the board.
    if (!roots.empty() && (roots.front()->ChildrenCount() + 1 >= groupSize || tray->PieceViews().empty())) {
        Routine move = MoveFreeGroup(roots.front(), CellWorld(roots.front()), moved);
        co_await move;
        co_return;
    }
    // A tray piece with a true neighbour lying free: beside it, so they join.
    for (PieceView* piece : reachable) {
        if (const std::optional<LinkPlace> place = LinkSpot(piece)) {
            Routine move = MoveTrayPiece(piece, place->spot, place->turn, moved);
            co_await move;
            co_return;
        }
    }
    // Else laid down apart, waiting for its neighbours; or, with no room left, a group goes to the board.
    if (!reachable.empty()) {
        if (const std::optional<QVector2D> spot = ParkingSpot(reachable.front())) {
            Routine move = MoveTrayPiece(reachable.front(), *spot, reachable.front()->Turn(), moved);
            co_await move;
            co_return;
        }
    }
    if (!roots.empty()) {
        Routine move = MoveFreeGroup(roots.front(), CellWorld(roots.front()), moved);
        co_await move;
        co_return;
    }
    if (!reachable.empty()) {
        Routine move = MoveTrayPiece(reachable.front(), CellWorld(reachable.front()), 0, moved);
        co_await move;
        co_return;
    }
    Routine scroll = ScrollTray(200.0f);
    co_await scroll;
}

Routine AutoPlayer::MoveTrayPiece(PieceView* piece, QVector2D target, int turn, bool& moved)
{
    const QPointer<PieceView> held(piece);
    bool turned = false;
    Routine turning = TurnTo(piece, true, turn, turned);
    co_await turning;
    if (!turned || !held)
        co_return;
    bool carried = false;
    Routine carry = PressAndCarry(piece, WorldPosition(piece), true, target, carried);
    co_await carry;
    // Let go where the tray takes it back, it has not moved.
    moved = carried && held && !view_->GetSortedZone()->IsContains(held);
}

Routine AutoPlayer::MoveFreeGroup(PieceView* root, QVector2D target, bool& moved)
{
    bool upright = false;
    Routine turning = TurnTo(root, false, 0, upright);
    co_await turning;
    if (!upright)
        co_return;
    const std::optional<QVector2D> grab = GrabPoint(root);
    if (!grab)
        co_return;
    const QPointer<PieceView> held(root);
    bool carried = false;
    Routine carry = PressAndCarry(root, *grab, false, target, carried);
    co_await carry;
    // Free groups are only ever carried to the board.
    moved = carried && held && view_->GetBoardZone()->Contains(held);
}

Routine AutoPlayer::TurnTo(PieceView* piece, bool fromTray, int turn, bool& turned)
{
    const QPointer<PieceView> held(piece);
    if (held && held->Turn() != turn) {
        if (held->Root()->ChildrenCount() > 0)
            Log::Info(u"AutoPlayer turns the group of {0} from {1} to {2} quarter turns", held->Root()->objectName(),
                held->Turn(), turn);
        for (int tap = 0; held && held->Turn() != turn && tap < QuarterTurn::kCount; ++tap) {
            const std::optional<QVector2D> point
                = fromTray ? std::optional<QVector2D>(WorldPosition(held)) : GrabPoint(held->Root());
            if (!point)
                break;
            Routine tapped = Tap(*point);
            co_await tapped;
        }
        // A turned group swings around the tapped cell, and may then rise back into reach.
        const WaitSeconds turned(PieceTurnTime());
        co_await turned;
        Routine settle = Settle();
        co_await settle;
    }
    turned = held && held->Turn() == turn;
}

Routine AutoPlayer::PressAndCarry(PieceView* root, QVector2D grab, bool fromTray, QVector2D target, bool& carried)
{
    const QPointer<PieceView> held(root);
    pointer_->Press(grab);
    const NextFrame pressed;
    co_await pressed;
    bool began = false;
    Routine pull = Pull(root, fromTray, began);
    co_await pull;
    if (!began || !held) {
        pointer_->Release(pointer_->Point());
        const NextFrame released;
        co_await released;
        co_return;
    }
    Routine carry = CarryAndDrop(held, target);
    co_await carry;
    carried = true;
}

Routine AutoPlayer::Pull(PieceView* root, bool fromTray, bool& began)
{
    const QPointer<PieceView> held(root);
    SortedZone* tray = view_->GetSortedZone();
    const QVector2D start = pointer_->Point();
    const qreal scrolled = tray->ScrollView() ? tray->ScrollView()->position() : 0;
    for (int frame = 1; frame <= kMaxPullFrames && held; ++frame) {
        const auto& dragged = tray->IgnorePosition();
        const bool dragging = std::find(dragged.begin(), dragged.end(), held.data()) != dragged.end();
        if (dragging && !(fromTray && tray->IsContains(held))) {
            began = true;
            co_return;
        }
        // The tray took the gesture as a scroll: this piece is not coming.
        if (fromTray && !dragging && tray->ScrollView() && tray->ScrollView()->position() != scrolled)
            co_return;
        pointer_->Move(start + QVector2D(0, kPullStep * float(frame)));
        const NextFrame step;
        co_await step;
    }
}

Routine AutoPlayer::CarryAndDrop(PieceView* root, QVector2D target)
{
    const QPointer<PieceView> held(root);
    // Aimed again every frame: the pick-up's lift is still moving the group.
    for (int remaining = std::max(1, carryFrames); remaining > 0 && held; --remaining) {
        const QVector2D still = target - WorldPosition(held);
        pointer_->Move(pointer_->Point() + still / float(remaining));
        const NextFrame step;
        co_await step;
    }
    const WaitSeconds lifted(Draggable::OffsetTime());
    co_await lifted;
    for (int attempt = 0; attempt < 3 && held; ++attempt) {
        const QVector2D still = target - WorldPosition(held);
        if (still.length() <= kAimTolerance)
            break;
        pointer_->Move(pointer_->Point() + still);
        const NextFrame step;
        co_await step;
    }
    pointer_->Release(pointer_->Point());
    const NextFrame released;
    co_await released;
    ++drops_;
}

Routine AutoPlayer::ScrollTray(float distance)
{
    SortedZone* tray = view_->GetSortedZone();
    RecyclingList* list = tray->ScrollView();
    if (!list || tray->ShownPieces().empty())
        co_return;
    // Towards the start when the list has scrolled, else towards the end.
    const float direction = list->position() > 0 ? 1.0f : -1.0f;
    const QRectF rect = WorldRect(tray);
    const QVector2D from(float(rect.center().x()) - direction * distance / 2, float(rect.center().y()));
    pointer_->Press(from);
    const NextFrame pressed;
    co_await pressed;
    constexpr int kFrames = 10;
    for (int frame = 1; frame <= kFrames; ++frame) {
        pointer_->Move(from + QVector2D(direction * distance * float(frame) / kFrames, 0));
        const NextFrame step;
        co_await step;
    }
    // Held still before letting go, so the list does not fling on.
    const WaitSeconds hold(0.2f);
    co_await hold;
    pointer_->Release(pointer_->Point());
    const WaitUntil settled([list = QPointer<RecyclingList>(list)] { return !list || list->Velocity() == 0; });
    co_await settled;
}

Routine AutoPlayer::ShowHiddenTrayPieces()
{
    const SortedZone* tray = view_->GetSortedZone();
    QQuickItem* control = EdgeFilterControl();
    if (!control || !tray->EdgesOnly() || !tray->ShownPieces().empty() || tray->PieceViews().empty())
        co_return;
    Log::Info(u"AutoPlayer turns the edge filter off: every edge piece is out of the tray");
    Routine tap = Tap(WorldPosition(control));
    co_await tap;
}

QQuickItem* AutoPlayer::EdgeFilterControl() const
{
    return view_->findChild<QQuickItem*>(QStringLiteral("EdgeFilterButton"));
}

Routine AutoPlayer::Tap(QVector2D world)
{
    pointer_->Press(world);
    const NextFrame pressed;
    co_await pressed;
    pointer_->Release(world);
    const NextFrame released;
    co_await released;
}

Routine AutoPlayer::ShowOnScreen(PieceView* piece, bool fromTray)
{
    const ZoomArea* zoom = view_->GetZoomArea();
    const QPointer<PieceView> target(piece);
    // A long way takes a few pans; one that the play area's edge stops is followed by a fit.
    constexpr int kMaxPans = 8;
    bool stuck = false;
    for (int pans = 0; zoom && target; ++pans) {
        PieceView* root = target->Root();
        const QVector2D cell = CellWorld(root);
        std::vector<QVector2D> points{cell};
        int lowestRow = 0;
        for (PieceView* member : root->PieceViews()) {
            lowestRow = std::min(lowestRow, member->Position().y - root->Position().y);
            if (!fromTray)
                points.push_back(WorldPosition(member));
        }
        // Where the finger lets go, the lift below the group's lowest row: above the tray, or the tray takes it back.
        const float lowestEdge = cell.y() + (float(lowestRow) - 0.5f) * root->Size() * zoom->Zoom();
        points.emplace_back(cell.x(), lowestEdge - root->Draggable()->Offset());
        // A quarter of a piece inside the edge: cells along the board's rim show at the play area's limits too.
        const float margin = target->Size() * zoom->Zoom() * 0.25f;
        const ZoomStep step = ZoomStep::Plan(
            *zoom, points, margin, !stuck && pans < kMaxPans, [this](QVector2D world) { return IsEmptySpace(world); });
        if (step.kind == ZoomStep::Kind::None)
            co_return;
        if (step.kind == ZoomStep::Kind::Fit) {
            Routine taps = Tap(step.from);
            co_await taps;
            Routine again = Tap(step.from);
            co_await again;
            co_return;
        }
        const QVector2D before = WorldPosition(zoom->Content());
        pointer_->Press(step.from);
        const NextFrame pressed;
        co_await pressed;
        constexpr int kFrames = 6;
        for (int frame = 1; frame <= kFrames; ++frame) {
            pointer_->Move(step.from + step.by * (float(frame) / kFrames));
            const NextFrame moving;
            co_await moving;
        }
        pointer_->Release(pointer_->Point());
        const NextFrame released;
        co_await released;
        stuck = (WorldPosition(zoom->Content()) - before).length() < 1.0f;
    }
}

Routine AutoPlayer::FitBoard()
{
    const ZoomArea* zoom = view_->GetZoomArea();
    if (!zoom || zoom->Zoom() == 1.0f)
        co_return;
    const std::optional<QVector2D> spot
        = ZoomStep::EmptySpot(*zoom, [this](QVector2D world) { return IsEmptySpace(world); });
    if (!spot)
        co_return;
    Routine tap = Tap(*spot);
    co_await tap;
    Routine again = Tap(*spot);
    co_await again;
}

bool AutoPlayer::IsEmptySpace(QVector2D world) const
{
    return ZoomStep::IsEmptySpace(window(), view_->GetZoomArea(), pointer_->WindowPoint(world));
}

Routine AutoPlayer::LeaveResult()
{
    // The completion screens come one after another; the game is left by the bar's home button.
    constexpr float kMaxSeconds = 120.0f;
    for (float waited = 0; waited < kMaxSeconds; waited += 0.5f) {
        const WaitSeconds look(0.5f);
        co_await look;
        // An ad over the bar takes every tap until it is closed.
        if (const ViewBuilderPtr ad = Views::FindBuilder(QString::fromUtf8(HouseAdView::kViewName));
            ad && ad->view && !ad->removing) {
            Routine close = CloseAd(ad->view.data());
            co_await close;
            if (gaveUp_)
                co_return;
            continue;
        }
        if (BaseView* bar = OpenViews::Find(window()->contentItem(), "NextActionView")) {
            auto* home = bar->property("homeButton").value<QQuickItem*>();
            if (home && home->isVisible()) {
                Log::Info(u"AutoPlayer leaves the finished game");
                Routine tap = Tap(WorldPosition(home));
                co_await tap;
                co_return;
            }
        }
        if (OpenViews::Find(window()->contentItem(), "TapToContinue")) {
            Log::Info(u"AutoPlayer taps to continue");
            Routine tap = Tap({0, 0});
            co_await tap;
        }
    }
    Log::Error(u"AutoPlayer found no way out of the finished game");
}

Routine AutoPlayer::CloseAd(QPointer<BaseView> ad)
{
    // The close control comes after the ad's countdown.
    constexpr float kMaxSeconds = 20.0f;
    for (float waited = 0; ad && waited < kMaxSeconds; waited += 0.1f) {
        if (QQuickItem* close = OpenViews::FindTappable(ad, QStringLiteral("AdCloseButton"))) {
            Log::Info(u"AutoPlayer closes the ad");
            Routine tap = Tap(WorldPosition(close));
            co_await tap;
            const WaitUntil gone([ad] { return !ad || !Views::FindBuilder(ad.data()); });
            co_await gone;
            co_return;
        }
        const WaitSeconds poll(0.1f);
        co_await poll;
    }
    if (!ad)
        co_return;
    gaveUp_ = true;
    Log::Error(u"AutoPlayer gives up: the ad over the bar offers no close control");
}

void AutoPlayer::LogStart() const
{
    const std::vector<PieceView*> roots = FreeRoots();
    Log::Info(u"AutoPlayer plays {0}: {1} pieces on the board, {2} in {3} free groups, {4} in the tray",
        view_->Model->puzzle, view_->GetBoardZone()->TotalPieces(), int(view_->GetFreeAreaZone()->PieceViews().size()),
        int(roots.size()), int(view_->GetSortedZone()->PieceViews().size()));
}

std::vector<QVector2D> AutoPlayer::PiecePositions() const
{
    std::vector<QVector2D> positions;
    positions.reserve(view_->PieceViews().size());
    for (const PieceView* piece : view_->PieceViews())
        positions.push_back(WorldPosition(piece));
    return positions;
}

QVector2D AutoPlayer::CellWorld(PieceView* piece) const
{
    BoardZone* board = view_->GetBoardZone();
    return TransformPoint(board, board->ReckonLocalPosition(piece->Position()).toVector2D());
}

std::vector<PieceView*> AutoPlayer::ReachableTrayPieces() const
{
    std::vector<SortedZoneSlot*> traySlots = view_->GetSortedZone()->Slots();
    std::sort(traySlots.begin(), traySlots.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    const QQuickItem* root = WorldRootItem();
    const float half = root ? float(root->width()) / 2 : 360.0f;
    std::vector<PieceView*> pieces;
    for (SortedZoneSlot* slot : traySlots) {
        PieceView* piece = slot->GetPieceView();
        const float x = WorldPosition(slot).x();
        if (piece && std::abs(x) < half - 20.0f && IsTrayPieceReachable(piece))
            pieces.push_back(piece);
    }
    return pieces;
}

std::vector<PieceView*> AutoPlayer::FreeRoots() const
{
    std::vector<PieceView*> roots;
    for (PieceView* piece : view_->GetFreeAreaZone()->PieceViews()) {
        if (piece->IsRoot() && std::find(roots.begin(), roots.end(), piece) == roots.end())
            roots.push_back(piece);
    }
    std::stable_sort(
        roots.begin(), roots.end(), [](auto* a, auto* b) { return a->ChildrenCount() > b->ChildrenCount(); });
    return roots;
}

std::optional<QVector2D> AutoPlayer::GrabPoint(PieceView* root) const
{
    // A neighbour's picture reaches half a cell over each side and may lie on
    // top, hiding the cell's centre: other points of the cell are tried too.
    static const QVector2D kSpots[] = {{0, 0}, {-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}};
    for (PieceView* piece : root->PieceViews()) {
        for (const QVector2D& spot : kSpots) {
            const QVector2D point = WorldPosition(piece) + spot * piece->Size();
            QQuickItem* hit = RaycastTopmost(window(), pointer_->WindowPoint(point));
            auto* draggable = qobject_cast<Draggable*>(hit ? PointerDispatch::FindDragHandler(hit) : nullptr);
            if (draggable && draggable->GetPieceView() && draggable->GetPieceView()->Root() == root)
                return point;
        }
    }
    return std::nullopt;
}

bool AutoPlayer::IsTrayPieceReachable(PieceView* piece) const
{
    QQuickItem* hit = RaycastTopmost(window(), pointer_->WindowPoint(WorldPosition(piece)));
    return qobject_cast<SortedZoneSwitchDrag*>(hit) != nullptr;
}

float AutoPlayer::PointerReach(PieceView* piece) const
{
    // The pick-up lifts the drag anchor (the bottom edge, at the tray's scale)
    // Offset() above the finger, from a grab at the piece's centre.
    return piece->Size() / 2 * WorldScale(piece) + piece->Draggable()->Offset();
}

float AutoPlayer::LowestRestingY(PieceView* piece) const
{
    const QRectF tray = WorldRect(view_->GetSortedZone());
    // y grows upwards: the rectangle's bottom() is the tray's top edge.
    return float(tray.bottom()) + PointerReach(piece) + kTrayMargin;
}

bool AutoPlayer::IsRestingSpot(PieceView* piece, QVector2D world) const
{
    // A spot the free area would move the piece away from is no spot to aim at.
    const FreeAreaZone* freeArea = view_->GetFreeAreaZone();
    const QVector2D local = InverseTransformPoint(freeArea, world);
    return world.y() >= LowestRestingY(piece) && freeArea->InReach(piece, local) == local;
}

bool AutoPlayer::IsSpotClear(QVector2D world, float size) const
{
    // A piece lying over the filter's control would take the tap meant for it.
    const QQuickItem* control = EdgeFilterControl();
    if (control && WorldRect(control).intersects({world.x() - size / 2, world.y() - size / 2, size, size}))
        return false;
    for (PieceView* piece : view_->GetFreeAreaZone()->PieceViews()) {
        const QVector2D gap = WorldPosition(piece) - world;
        if (std::abs(gap.x()) < size * 0.9f && std::abs(gap.y()) < size * 0.9f)
            return false;
    }
    return true;
}

std::optional<AutoPlayer::LinkPlace> AutoPlayer::LinkSpot(PieceView* piece) const
{
    FreeAreaZone* freeArea = view_->GetFreeAreaZone();
    const float size = view_->GetBoardZone()->PieceSize();
    for (const Vector2Int& offset : DetectNear().nears) {
        PieceView* other
            = view_->FindPieceView(Vector2Int{piece->Position().x + offset.x, piece->Position().y + offset.y});
        if (!other || !freeArea->IsContains(other))
            continue;
        // Beside a turned neighbour the offset is turned too.
        const int turn = other->Turn();
        const QVector2D spot
            = WorldPosition(other) - QuarterTurn::Apply(QVector2D(float(offset.x), float(offset.y)) * size, turn);
        if (IsRestingSpot(piece, spot) && IsSpotClear(spot, size))
            return LinkPlace{spot, turn};
    }
    return std::nullopt;
}

std::optional<QVector2D> AutoPlayer::ParkingSpot(PieceView* piece) const
{
    // Two cells apart, so that a neighbour fits between two parked pieces.
    const QRectF tray = WorldRect(view_->GetSortedZone());
    const QRectF board = WorldRect(view_->GetBoardZone());
    const float size = piece->Size();
    const float left = float(tray.left()) + size / 2 + 10.0f;
    for (float y = LowestRestingY(piece); y <= float(board.top()); y += size * 2) {
        for (float x = left; x <= float(tray.right()) - size / 2; x += size * 2) {
            const QVector2D spot(x, y);
            if (IsRestingSpot(piece, spot) && IsSpotClear(spot, size))
                return spot;
        }
    }
    return std::nullopt;
}
