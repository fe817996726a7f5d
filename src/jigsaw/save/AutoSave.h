#pragma once

#include "jigsaw/drag/DraggableObserver.h"
#include "platform/routine/Routine.h"

#include <QObject>

class JigsawView;

// Saves the game in progress wherever it could be lost between two commands:
// after a drop that changed where a piece lies, and when the application quits
// or leaves the foreground (a phone may end a suspended app without warning).
// Every save goes through the play screen, which writes only while the game
// is playing. A child of the play screen; observes each of its pieces.
class AutoSave : public QObject, public DraggableObserver {
public:
    explicit AutoSave(JigsawView& jigsawView);

    void OnDrag(Draggable&, PointerEvent&) override {}
    void OnBeginDrag(Draggable&, PointerEvent&) override {}
    // The drop rules have acted by now: the pieces lie in their new zones.
    void OnEndDrag(Draggable& draggable, PointerEvent& event) override;

private:
    // A dropped group may still glide into place; its final place is saved too.
    Routine SaveAfterDrop();
    void SaveIfMoved();

    JigsawView& view_;
};
