/*
 * Hooks the play screen's save to the application quitting, to its leaving the active state and to
 * the end of a drag. The first two call the save outright. A drop instead compares the present
 * layout with the stored save, once at once and once after the settle time, and skips the write
 * when they match.
 */
#include "jigsaw/save/AutoSave.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "jigsaw/view/JigsawView.h"

#include <QGuiApplication>

namespace {

bool SameLayout(const PuzzleSave& a, const PuzzleSave& b)
{
    // The model is left out, so a change in it alone does not count as a move.
    return a.sortZone == b.sortZone && a.boardZone == b.boardZone && a.freeZone == b.freeZone && a.turns == b.turns;
}

} // namespace

AutoSave::AutoSave(JigsawView& jigsawView)
    : QObject(&jigsawView)
    , view_(jigsawView)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { view_.Save(); });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                view_.Save();
        });
    }
}

void AutoSave::OnEndDrag(Draggable&, PointerEvent&)
{
    if (view_.IsPlaying())
        view_.StartRoutine(SaveAfterDrop());
}

Routine AutoSave::SaveAfterDrop()
{
    SaveIfMoved();
    const WaitSeconds settle{PieceView::Smoothly()};
    co_await settle;
    // Compares with what is stored by now, so a piece already at rest causes no second write.
    SaveIfMoved();
}

void AutoSave::SaveIfMoved()
{
    auto* data = Database::Find<JigsawData>();
    if (!data || !view_.IsPlaying())
        return;
    const std::shared_ptr<PuzzleSave>& saved = data->FindOrCreate(view_.Model->puzzle).GetPlaying();
    // A drag that ended where it began changes nothing worth a write.
    if (saved && SameLayout(*saved, *JigsawSnapShot::MakeSave(view_)))
        return;
    view_.Save();
}
