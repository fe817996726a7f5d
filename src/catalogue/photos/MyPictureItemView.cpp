#include "catalogue/photos/MyPictureItemView.h"

#include "catalogue/config/PuzzleConfig.h"
#include "catalogue/photos/MyPicturesView.h"

void MyPictureItemView::OnClickDelete()
{
    if (!puzzleConfig())
        return;
    // The thumbnail is built by its row from a template that cannot name the screen it is on.
    for (QQuickItem* item = parentItem(); item; item = item->parentItem())
        if (auto* screen = qobject_cast<MyPicturesView*>(item)) {
            screen->AskToDelete(puzzleConfig()->id());
            return;
        }
}
