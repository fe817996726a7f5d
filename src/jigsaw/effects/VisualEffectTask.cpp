/*
 * Builds the view tasks that play the board's effects when a game starts and when it is won. The
 * start task awaits three routines in turn: the shine lays the pieces on their cells, the dissolve
 * follows, and then the pieces not saved on the board fall. All three read the same StartAnimSkip,
 * so one touch cuts short every wait that remains. The result task plays dissolve and shine, waits
 * until the prompt is removed and then loads the confetti. The tasks capture this object, which
 * must therefore outlive them.
 */
#include "jigsaw/effects/VisualEffectTask.h"

#include "jigsaw/effects/StartAnimSkip.h"

#include "database/records/Database.h"
#include "framework/helpers/ListExtension.h"
#include "framework/helpers/TransformExtension.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/result/TapToContinue.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/ui/AttachResources.h"
#include "views/core/Views.h"

#include <QQuickItem>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

// The first item, depth first below `node` (not `node` itself), named `name`.
QQuickItem* FindBelow(QQuickItem* node, const QString& name)
{
    // All direct children are compared before any of them is searched, so a match at this level
    // wins over a deeper one under an earlier sibling.
    const QList<QQuickItem*> children = node->childItems();
    for (QQuickItem* child : children) {
        if (child->objectName() == name)
            return child;
    }
    for (QQuickItem* child : children) {
        if (QQuickItem* found = FindBelow(child, name))
            return found;
    }
    return nullptr;
}

// The item below `node` named `path`; each "/"-separated step searches below the previous one.
QQuickItem* FindPath(QQuickItem* node, const QString& path)
{
    // The first match of each step is final: "A/B" finds nothing if the first A has no B below it,
    // even when another A does. An empty path also gives nothing, not the node itself.
    QQuickItem* current = node;
    const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        current = FindBelow(current, step);
        if (!current)
            return nullptr;
    }
    return steps.isEmpty() ? nullptr : current;
}

float RandomBetween(float a, float b)
{
    // Both ends included, which a uniform_real_distribution is not.
    constexpr std::uint32_t kSteps = 1u << 24;
    // A float holds every whole number up to 2^24 exactly, so unit takes evenly spaced values from
    // 0 to 1, both reachable. The bounds may come in either order, and the clamp keeps rounding
    // from stepping past them.
    const float unit
        = float(std::uniform_int_distribution<std::uint32_t>(0, kSteps)(ListExtension::Generator())) / float(kSteps);
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    return std::clamp(low + (high - low) * unit, low, high);
}

// Without a cover, or once it has been destroyed, nothing counts as skipped. A request stays set
// until the next Arm, so after a touch the later waits are over too.
bool Skipped(const QPointer<StartAnimSkip>& skip)
{
    return skip && skip->IsRequested();
}

// The start animation's waits, each over at once once the player skips.
// Unskipped they end in the frames WaitSeconds and NextFrame would end in.
WaitUntil SecondsOrSkip(float seconds, QPointer<StartAnimSkip> skip)
{
    // The deadline counts from this call, not from the co_await. The frame test makes an unskipped
    // wait last into a later frame even when seconds is 0.
    const FrameClock& clock = FrameLoop::Instance().Clock();
    const int frame = clock.FrameCount();
    const double until = clock.PreciseTime() + double(seconds);
    return WaitUntil([&clock, frame, until, skip] {
        return Skipped(skip) || (clock.FrameCount() > frame && clock.HasReached(until));
    });
}

WaitUntil FrameOrSkip(QPointer<StartAnimSkip> skip)
{
    const FrameClock& clock = FrameLoop::Instance().Clock();
    const int frame = clock.FrameCount();
    return WaitUntil([&clock, frame, skip] { return Skipped(skip) || clock.FrameCount() > frame; });
}

WaitUntil TweensOrSkip(std::vector<TweenHandle> tweens, QPointer<StartAnimSkip> skip)
{
    // The handles are copied into the condition, which is checked after this function has
    // returned. An empty list is over at once.
    return WaitUntil([tweens, skip] {
        return Skipped(skip)
            || std::none_of(tweens.begin(), tweens.end(), [](const TweenHandle& t) { return t->IsPlaying(); });
    });
}

// A skipped tween jumps to its end, which is where it would have ended.
void FinishIfSkipped(const std::vector<TweenHandle>& tweens, const QPointer<StartAnimSkip>& skip)
{
    if (!Skipped(skip))
        return;
    for (const TweenHandle& tween : tweens)
        tween->Kill(true);
}

} // namespace

JigsawViewTaskPtr VisualEffectTask::MakeStartGameAnimTask() const
{
    return JigsawViewTask::MakeAsync([this](JigsawView& jigsawView) { return StartGameAnim(jigsawView); });
}

JigsawViewTaskPtr VisualEffectTask::MakeResultAnimTask() const
{
    return JigsawViewTask::MakeAsync([this](JigsawView& jigsawView) { return Result(jigsawView); });
}

JigsawViewTaskPtr VisualEffectTask::MakeRadialAnimTask() const
{
    return JigsawViewTask::MakeSync([this](JigsawView& jigsawView) { AttachResourceLoad(&jigsawView, AnimRadial); });
}

void VisualEffectTask::AttachResourceLoad(QQuickItem* node, const QString& name)
{
    // A null node and a name without a match both end in the logged error below.
    QQuickItem* found = node ? FindPath(node, name) : nullptr;
    auto* attach = qobject_cast<AttachResources*>(found);
    // A plain item may carry the loader as one of its own children.
    if (!attach && found)
        attach = found->findChild<AttachResources*>(QString(), Qt::FindDirectChildrenOnly);
    if (!attach) {
        Log::Error(u"No AttachResources named {0}", name);
        return;
    }
    attach->Load();
}

void VisualEffectTask::TestFlash(PieceView* rootView) const
{
    if (!rootView)
        return;
    rootView->StartRoutine(Flash(rootView->PieceViews()));
}

void VisualEffectTask::TestDissolveShiny(JigsawView& jigsawView) const
{
    jigsawView.StartRoutine(AnimDissolveShiny(jigsawView));
}

Routine VisualEffectTask::StartGameAnim(JigsawView& jigsawView) const
{
    // Guarded, because the cover may be destroyed during the waits below. It is armed before the
    // first wait and disarmed after the last, so touches count throughout the animation.
    const QPointer<StartAnimSkip> skip = jigsawView.StartSkip();
    if (skip)
        skip->Arm(jigsawView);
    Routine shiny = AppearShinyAnim(jigsawView);
    co_await shiny;
    Routine dissolve = AppearDissolveAnim(jigsawView);
    co_await dissolve;
    Routine fall = AppearFallPiecesAnim(jigsawView);
    co_await fall;
    if (skip)
        skip->Disarm(jigsawView);
}

Routine VisualEffectTask::AppearShinyAnim(JigsawView& jigsawView) const
{
    const QPointer<StartAnimSkip> skip = jigsawView.StartSkip();
    BoardZone* board = jigsawView.GetBoardZone();
    // The scene is set before the screen fades in: the pieces are moved to their cells while
    // invisible and the pattern is off. Both appear together only after the shine.
    jigsawView.PieceGroup()->setOpacity(0);
    SetActive(board->Pattern(), false);
    EstimatePlacePieces(jigsawView);
    SetActive(board->Shiny(), true);
    const std::vector<TweenHandle> fade{jigsawView.DOFade(1, fadeDuration)};
    const WaitUntil faded = TweensOrSkip(fade, skip);
    co_await faded;
    // On a skip the fade must be completed here, or the screen would go on fading in behind the
    // steps that follow.
    FinishIfSkipped(fade, skip);
    board->Shiny()->Play();
    const WaitUntil shine = SecondsOrSkip(appearShiny, skip);
    co_await shine;
    SetActive(board->Pattern(), true);
    jigsawView.PieceGroup()->setOpacity(1);
}

Routine VisualEffectTask::AppearDissolveAnim(JigsawView& jigsawView) const
{
    const QPointer<StartAnimSkip> skip = jigsawView.StartSkip();
    BoardZone* board = jigsawView.GetBoardZone();
    DissolveEffect* dissolve = board->Dissolve();
    SetActive(dissolve, true);
    const std::vector<TweenHandle> vanish{DoValue(
        1, 0, timeDissolve, [dissolve](float factor) { dissolve->SetFactor(factor); }, dissolve)};
    // Unless skipped, the shine layer stays on for one more frame after the dissolve is switched
    // on, so no frame shows neither of them.
    const WaitUntil frame = FrameOrSkip(skip);
    co_await frame;
    SetActive(board->Shiny(), false);
    const WaitUntil vanished = TweensOrSkip(vanish, skip);
    co_await vanished;
    FinishIfSkipped(vanish, skip);
}

Routine VisualEffectTask::AppearFallPiecesAnim(JigsawView& jigsawView) const
{
    Routine fall = FallPieces(PiecesShouldFall(jigsawView), fallDuration, jigsawView.StartSkip());
    co_await fall;
}

std::vector<PieceView*> VisualEffectTask::PiecesShouldFall(const JigsawView& jigsawView)
{
    JigsawData* data = Database::Find<JigsawData>();
    const std::shared_ptr<PuzzleSave> save = data ? data->FindOrCreate(jigsawView.Model->puzzle).playingSave : nullptr;
    // Without a game in progress every piece falls. Otherwise the pieces saved on the board stay
    // where EstimatePlacePieces laid them: with 12 pieces and 5 saved there, 7 fall.
    if (!save)
        return jigsawView.PieceViews();
    std::vector<PieceView*> pieces;
    for (PieceView* piece : jigsawView.PieceViews()) {
        const Vector2Int position = piece->Position();
        if (std::find(save->boardZone.begin(), save->boardZone.end(), position) == save->boardZone.end())
            pieces.push_back(piece);
    }
    return pieces;
}

void VisualEffectTask::EstimatePlacePieces(JigsawView& jigsawView)
{
    const BoardZone* board = jigsawView.GetBoardZone();
    for (PieceView* piece : jigsawView.PieceViews()) {
        // The cell is given in the board's coordinates, so it goes through world coordinates into
        // those of the piece's own parent.
        const QVector2D cell = board->ReckonLocalPosition(piece->Position()).toVector2D();
        const QVector2D world = TransformPoint(board, cell);
        SetLocalPosition(piece, InverseTransformPoint(piece->parentItem(), world));
        // Pieces lying on the board cast no shadow; FallPieces turns it on again for those that
        // leave.
        piece->EnableShadow(false);
    }
}

// The list and the skip pointer are taken by value because the routine still needs them after its
// caller's temporaries are gone. All falls start together and the routine ends with the last one.
// Each piece is raised in turn, so later ones in the list are drawn over earlier ones.
Routine VisualEffectTask::FallPieces(std::vector<PieceView*> pieces, float time, QPointer<StartAnimSkip> skip) const
{
    std::vector<TweenHandle> tweens;
    tweens.reserve(pieces.size());
    for (PieceView* piece : pieces) {
        SetAsLastSibling(piece);
        piece->EnableShadow(true);
        tweens.push_back(DoFall(piece, RandomVelocity(), gravity, time));
    }
    const WaitUntil landed = TweensOrSkip(tweens, skip);
    co_await landed;
    FinishIfSkipped(tweens, skip);
}

QVector2D VisualEffectTask::RandomVelocity() const
{
    return {RandomBetween(minVelocity.x(), maxVelocity.x()), RandomBetween(minVelocity.y(), maxVelocity.y())};
}

Routine VisualEffectTask::Flash(std::vector<PieceView*> pieces) const
{
    // Each flash belongs to its piece, so it runs on and ends with the piece.
    for (PieceView* piece : pieces)
        piece->StartRoutine(Flash(piece));
    // Waits for the delay only, not for the flashes to finish, so flashes may still be running
    // when this routine ends.
    const WaitSeconds wave(delayPerWave);
    co_await wave;
}

Routine VisualEffectTask::Flash(PieceView* piece) const
{
    SpriteImage* image = piece->MainImage();
    if (!image)
        co_return;
    // Red and green pick the piece's outline; only blue (brightness) may change.
    const QColor remembered = image->Color();
    const TweenHandle flash
        = DoColor(image, "color", QColor::fromRgbF(remembered.redF(), remembered.greenF(), maxFactor, 1), time);
    flash->SetLoops(loop, loopType);
    co_await flash;
    // Blue is set to 0 and alpha to 1 instead of their remembered values, so the piece ends at
    // rest whatever value the last loop stopped on.
    image->SetColor(QColor::fromRgbF(remembered.redF(), remembered.greenF(), 0, 1));
}

Routine VisualEffectTask::Result(JigsawView& jigsawView) const
{
    Routine effects = AnimDissolveShiny(jigsawView);
    co_await effects;
    if (const ViewBuilderPtr prompt = Views::AddView<TapToContinue>()) {
        // Shared between the callback and the wait, so the flag stays valid for whichever of them
        // lasts longer. If no prompt could be added, the confetti follows at once.
        auto removed = std::make_shared<bool>(false);
        prompt->EventRemove([removed] { *removed = true; });
        const WaitUntil gone([removed] { return *removed; });
        co_await gone;
    }
    AttachResourceLoad(&jigsawView, AnimConfetti);
}

Routine VisualEffectTask::AnimDissolveShiny(JigsawView& jigsawView) const
{
    // None of these waits looks at the skip cover. The whole run lasts about the sum of the three
    // pauses here plus timeDissolve and timeShiny.
    const WaitSeconds begin(timeBeginDissolve);
    co_await begin;
    Routine dissolve = Dissolve(jigsawView);
    co_await dissolve;
    const WaitSeconds between(timeDissolveToShiny);
    co_await between;
    Routine shiny = Shiny(jigsawView);
    co_await shiny;
    const WaitSeconds finish(timeShinyToFinish);
    co_await finish;
}

Routine VisualEffectTask::Dissolve(JigsawView& jigsawView) const
{
    DissolveEffect* dissolve = jigsawView.GetBoardZone()->Dissolve();
    SetActive(dissolve, true);
    dissolve->PlayShow();
    // The wait is a fixed time and does not ask the effect whether it has finished. The start
    // animation uses timeDissolve as well, so changing it alters both.
    const WaitSeconds show(timeDissolve);
    co_await show;
}

Routine VisualEffectTask::Shiny(JigsawView& jigsawView) const
{
    BoardZone* board = jigsawView.GetBoardZone();
    SetActive(board->Shiny(), true);
    board->Shiny()->Play();
    const WaitSeconds shine(timeShiny);
    co_await shine;
    // The pattern is hidden only after the shine has had its time.
    SetActive(board->Pattern(), false);
}
