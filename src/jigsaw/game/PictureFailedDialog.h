#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <tuple>

class JigsawView;

// What the player is told when the puzzle's picture cannot be loaded: the
// game cannot start, and they may try again (a fresh play screen of the same
// game) or go back (the configured view replaces the play screen). Editor data
// of the piece step, which is the one that needs the picture.
struct PictureFailedDialog {
    QString title;
    QString message;
    QString retryText;
    QString backText;
    QString backViewName; // full name of the view "back" opens

    static auto Fields()
    {
        return std::tuple{Field("title", &PictureFailedDialog::title), Field("message", &PictureFailedDialog::message),
            Field("retryText", &PictureFailedDialog::retryText), Field("backText", &PictureFailedDialog::backText),
            Field("backViewName", &PictureFailedDialog::backViewName)};
    }

    // Opens the message dialog for the game of `jigsawView`; it has no close button.
    void Show(const JigsawView& jigsawView) const;
};
