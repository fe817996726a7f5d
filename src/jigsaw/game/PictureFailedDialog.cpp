#include "jigsaw/game/PictureFailedDialog.h"

#include "jigsaw/view/JigsawView.h"
#include "services/dialogs/MessageDialogArgument.h"
#include "views/core/Views.h"

void PictureFailedDialog::Show(const JigsawView& jigsawView) const
{
    const std::shared_ptr<JigsawArgument> game = jigsawView.Argument();
    const QString back = backViewName;
    MessageDialogArgument::Make(title, message)
        ->AddButton(ButtonArgument::MakeGray(backText, [back] { Views::AddView(back); }))
        // The screen group closes the failed play screen as the new one opens.
        ->AddButton(ButtonArgument::MakeBlue(retryText, [game] { Views::AddView<JigsawView>(game); }))
        ->Show();
}
