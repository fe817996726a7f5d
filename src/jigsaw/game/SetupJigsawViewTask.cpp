/*
 * Creates the board and pieces of a play screen and, for a new game, fills the tray with them. The
 * routine step waits for the picture and the piece template, then sets up the board zone and hooks
 * each piece to its drag observers. It needs the model in place, and the new-game step needs the
 * pieces it made.
 */
#include "jigsaw/game/SetupJigsawViewTask.h"

#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/drag/JigsawDraggableObserver.h"
#include "jigsaw/model/StartTurn.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/save/AutoSave.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/scene/TemplateLoad.h"

#include <stdexcept>

JigsawViewTaskPtr SetupJigsawViewTask::MakeSetupJigsawTask() const
{
    // Captures this because the routine uses the asset's template and failure dialog, so the asset
    // has to outlive the run.
    return JigsawViewTask::MakeAsync([this](JigsawView& jigsawView) { return AsyncFunc(jigsawView); });
}

JigsawViewTaskPtr SetupJigsawViewTask::MakeNewGameTask() const
{
    return JigsawViewTask::MakeSync(&SetupJigsawViewTask::NewGame);
}

std::shared_ptr<TemplateLoad> SetupJigsawViewTask::PieceTemplate() const
{
    // Started on first use and then kept, so later games set up by this asset share one load.
    if (!pieceTemplate_)
        pieceTemplate_ = TemplateLoad::Start(pieceViewTemplate);
    return pieceTemplate_;
}

Routine SetupJigsawViewTask::AsyncFunc(JigsawView& jigsawView) const
{
    const std::shared_ptr<TemplateLoad> load = PieceTemplate();
    const std::unique_ptr<PieceViewCreator> creator = PieceViewCreator::Make(&jigsawView, load);
    Routine picture = creator->LoadTexture();
    co_await picture;
    // The dialog opens before the throw, which ends the step with no board or pieces made.
    if (!creator->Texture()) {
        pictureFailed.Show(jigsawView);
        throw std::runtime_error(("The picture of " + jigsawView.Model->puzzle + " cannot be loaded").toStdString());
    }
    // The template compiles while the picture loads; it is almost always done first.
    const WaitUntil compiled([load] { return load->IsDone(); });
    co_await compiled;
    if (!load->IsReady())
        throw std::runtime_error(("The piece template cannot be built: " + load->Error()).toStdString());
    creator->SetupBoardZone();
    for (PieceView* piece : creator->CreatePieceViews())
        AddPieceView(jigsawView, piece);
}

void SetupJigsawViewTask::AddPieceView(JigsawView& jigsawView, PieceView* piece)
{
    jigsawView.AddPieceView(piece);
    piece->Draggable()->AddObserver(jigsawView.DraggableObserver());
    // After the drop rules, so it sees where the drop left the pieces.
    piece->Draggable()->AddObserver(jigsawView.GetAutoSave());
}

void SetupJigsawViewTask::NewGame(JigsawView& jigsawView)
{
    SortedZone* tray = jigsawView.GetSortedZone();
    const JigsawModel& model = *jigsawView.Model;
    for (PieceView* piece : jigsawView.PieceViews()) {
        // The turn is worked out from the seed and the piece's own position, so the order of this
        // loop does not affect it.
        if (model.rotate)
            piece->SetTurn(StartTurn(model.seed, piece->Position()));
        tray->AddItem(piece);
    }
    // Shuffled once all the pieces are in, so the whole tray is mixed, and refreshed last, on the
    // final order.
    tray->Shuffle();
    tray->Refresh();
}
