#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "jigsaw/game/PictureFailedDialog.h"
#include "platform/assets/AssetType.h"
#include "platform/routine/Routine.h"

#include <QString>

#include <memory>
#include <tuple>

class PieceView;
class TemplateLoad;

// The piece steps of the start pipelines: cut the picture into pieces, and for
// a new game fill and shuffle the tray.
class SetupJigsawViewTask : public AssetOf<SetupJigsawViewTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "SetupJigsawViewTask"};
    static auto Fields()
    {
        return std::tuple{Field("pieceViewTemplate", &SetupJigsawViewTask::pieceViewTemplate),
            Field("pictureFailed", &SetupJigsawViewTask::pictureFailed)};
    }

    QString pieceViewTemplate; // resource path of one piece's template
    PictureFailedDialog pictureFailed; // shown when the picture cannot be loaded

    // Loads the picture, sets up the board and creates every piece; ends once the
    // picture has loaded. Without a picture it tells the player and fails, so
    // the pipeline stops before anything is played or saved.
    JigsawViewTaskPtr MakeSetupJigsawTask() const;
    // Every piece into the tray in grid order, then shuffled; in a rotating game
    // each turned as its cell and the seed say (StartTurn).
    JigsawViewTaskPtr MakeNewGameTask() const;

    Routine AsyncFunc(JigsawView& jigsawView) const;
    // The piece joins the play screen and reports its drops to the drop rules.
    static void AddPieceView(JigsawView& jigsawView, PieceView* piece);
    static void NewGame(JigsawView& jigsawView);

private:
    // Compiled once, on the first game, and kept for the next.
    std::shared_ptr<TemplateLoad> PieceTemplate() const;
    mutable std::shared_ptr<TemplateLoad> pieceTemplate_;
};
