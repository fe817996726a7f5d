/*
 * Runs the screen of the player's own pictures as a category built from the player's record.
 * Adding and deleting both go through MyPictures, which changes the record, and then through
 * ShowPictures, which reads the category afresh. A refused addition ends in a message and leaves
 * the thumbnails as they are.
 */
#include "catalogue/photos/MyPicturesView.h"

#include "catalogue/config/CategoryConfig.h"
#include "catalogue/config/MyPicturesData.h"
#include "catalogue/photos/MyPictures.h"
#include "platform/log/Log.h"
#include "services/dialogs/ButtonArgument.h"
#include "services/dialogs/Dialog.h"
#include "services/dialogs/MessageDialogArgument.h"

#include <QPointer>

namespace {

const QString kRefusedTitle = QStringLiteral("Picture not added");

} // namespace

void MyPicturesView::OnAdd(const ViewArgumentPtr&)
{
    if (!MyPicturesData::Current()) {
        Log::Error(u"MyPicturesView found no record of the player's pictures; it closes");
        CloseDefault();
        return;
    }
    ShowPictures();
}

void MyPicturesView::ShowPictures()
{
    if (const MyPicturesData* pictures = MyPicturesData::Current())
        ShowCategory(pictures->Category());
}

void MyPicturesView::AddPicture(const QUrl& file)
{
    // A dropped URL can point elsewhere than to a file, such as a web address, and toLocalFile
    // would then give no usable path.
    if (!file.isLocalFile()) {
        Dialog::ShowMessage(kRefusedTitle, QStringLiteral("Only a picture file on this device can be added."));
        return;
    }
    const MyPictures::Added added = MyPictures::Add(file.toLocalFile());
    if (!added.Ok()) {
        Dialog::ShowMessage(kRefusedTitle, added.refusal);
        return;
    }
    ShowPictures();
}

void MyPicturesView::AskToDelete(const QString& puzzleId)
{
    // The dialog's button may be pressed after this screen has gone, so the callback holds a
    // guarded pointer and its own copy of the id.
    const QPointer<MyPicturesView> self(this);
    // As for a saved game: the way back is blue and first, deleting is gray.
    MessageDialogArgument::Make(QStringLiteral("Delete picture"),
        QStringLiteral("Delete this picture? Its game in progress and its best times go with it."))
        ->AddButton(ButtonArgument::MakeBlue(Dialog::CANCEL))
        ->AddButton(ButtonArgument::MakeGray(Dialog::OK,
            [self, puzzleId] {
                // Delete stands first in the condition, so the picture goes even if the screen has
                // gone; only the redraw depends on `self`.
                if (MyPictures::Delete(puzzleId) && self)
                    self->ShowPictures();
            }))
        ->Show();
}
