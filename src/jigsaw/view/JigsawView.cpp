#include "jigsaw/view/JigsawView.h"

#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/game/ResultGameTask.h"
#include "jigsaw/game/StartGameTask.h"
#include "jigsaw/hint/PullHint.h"
#include "jigsaw/menu/MenuInGame.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/save/AutoSave.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "views/core/Views.h"

#include <QPointer>

namespace {
// Seconds of the screen's fade-out when it goes.
constexpr float kDisappearTime = 0.5f;

template <class T>
const T* FindAsset(const QString& name)
{
    const T* asset = Assets::Find<T>(name);
    if (!asset)
        Log::Error(u"The play screen has no {0} named {1}", QString::fromUtf8(T::kTypeName.className), name);
    return asset;
}
} // namespace

JigsawView::JigsawView(QQuickItem* parent)
    : BaseView(parent)
    , autoSave_(new AutoSave(*this))
{}

void JigsawView::AddPieceView(PieceView* piece)
{
    pieceViews_.push_back(piece);
    piece->TransformParent(pieceGroup_);
}

PieceView* JigsawView::FindPieceView(Vector2Int position) const
{
    return FindPieceView(position.x, position.y);
}

PieceView* JigsawView::FindPieceView(int x, int y) const
{
    // A cell off the grid (or a game not built yet) names no piece rather than another row's.
    if (x < 0 || y < 0 || x >= Model->number || y >= Model->number)
        return nullptr;
    const std::size_t index = std::size_t(x + y * Model->number);
    return index < pieceViews_.size() ? pieceViews_[index] : nullptr;
}

bool JigsawView::IsComplete() const
{
    return boardZone_->TotalPieces() == TotalPieces();
}

void JigsawView::Execute(CommandPtr command)
{
    StartRoutine(InternalExecute(std::move(command)));
}

Routine JigsawView::InternalExecute(CommandPtr command)
{
    Routine move = command->Execute(*this);
    co_await move;
    if (!IsComplete()) {
        Save();
        co_return;
    }
    if (resultStarted_)
        co_return;
    resultStarted_ = true;
    // A drop made with another finger can finish the puzzle under an open menu.
    CloseMenu();
    // The completion effects are laid out over the board as it lies at zoom 1.
    if (zoomArea_)
        zoomArea_->Fit();
    const ResultGameTask* result = ResultGame();
    if (!result)
        co_return;
    Routine steps = RunTask(*this, result->MakeTasks());
    co_await steps;
}

bool JigsawView::IsPlaying() const
{
    return started_ && !IsComplete();
}

void JigsawView::Save()
{
    // Before the start pipeline has ended no piece is in a zone yet (and a
    // failed start must not replace the save it was restoring).
    if (!IsPlaying())
        return;
    if (const JigsawSnapShot* snapShot = SnapShot())
        snapShot->SnapShot(*this);
}

void JigsawView::QuitGame()
{
    Save();
}

void JigsawView::OnClickMenu()
{
    OpenMenu();
}

void JigsawView::OnBackPressed()
{
    OpenMenu();
}

void JigsawView::OpenMenu()
{
    if (!IsPlaying() || menu_)
        return;
    menu_ = Views::AddView<MenuInGame>();
    menu_->EventRemove([self = QPointer<JigsawView>(this)] {
        if (self)
            self->menu_.reset();
    });
}

void JigsawView::CloseMenu()
{
    if (menu_)
        Views::Remove(menu_);
}

void JigsawView::OnAdd(const ViewArgumentPtr& argument)
{
    argument_ = std::dynamic_pointer_cast<JigsawArgument>(argument);
    if (!argument_) {
        Log::Error(u"The play screen was opened without a game argument");
        Close(nullptr);
    }
}

Routine JigsawView::AnimAppear()
{
    if (!argument_)
        co_return;
    // A failing step ends the start, not the appearing: the screen group still
    // finishes opening the view, so the dialog about the failure can follow.
    const RoutineHandle start = StartRoutine(RunStart());
    const WaitUntil ended([start] { return !start.IsRunning(); });
    co_await ended;
}

Routine JigsawView::RunStart()
{
    Routine steps = RunTask(*this, argument_->restore ? RestoreGameTask() : NewGameTask());
    co_await steps;
    BeginPlay();
    if (pullHint_)
        pullHint_->ShowOnFirstGame(*argument_);
}

Routine JigsawView::AnimDisappear()
{
    // Leaving the screen is a way out of the game too; after it the screen is
    // no longer the game's, and a later play screen of the puzzle may be restoring it.
    Save();
    started_ = false;
    const TweenHandle fade = DOFade(0.0f, kDisappearTime);
    co_await fade;
}

JigsawViewTaskList JigsawView::NewGameTask() const
{
    const StartGameTask* startGame = StartGame();
    return startGame ? startGame->NewGameTask() : JigsawViewTaskList{};
}

JigsawViewTaskList JigsawView::RestoreGameTask() const
{
    const StartGameTask* startGame = StartGame();
    return startGame ? startGame->RestoreGameTask() : JigsawViewTaskList{};
}

const VisualEffectTask* JigsawView::VisualEffect() const
{
    return FindAsset<VisualEffectTask>(visualEffect_);
}

const JigsawSnapShot* JigsawView::SnapShot() const
{
    return FindAsset<JigsawSnapShot>(snapShot_);
}

const StartGameTask* JigsawView::StartGame() const
{
    return FindAsset<StartGameTask>(startGame_);
}

const ResultGameTask* JigsawView::ResultGame() const
{
    return FindAsset<ResultGameTask>(resultGame_);
}
