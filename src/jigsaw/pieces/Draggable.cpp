#include "jigsaw/pieces/Draggable.h"

#include "jigsaw/pieces/PieceView.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

void Draggable::AdjustDragAnchor(QVector2D localPosition)
{
    if (!dragAnchor_) {
        Log::Error(u"Draggable {0} has no drag anchor", objectName());
        return;
    }
    SetLocalPosition(dragAnchor_, localPosition);
}
