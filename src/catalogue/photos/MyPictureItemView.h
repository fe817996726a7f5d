#pragma once

#include "catalogue/category/PuzzleItemView.h"

// A thumbnail of the player's own pictures: a puzzle thumbnail with a delete button.
class MyPictureItemView : public PuzzleItemView {
    Q_OBJECT
    QML_ELEMENT

public:
    using PuzzleItemView::PuzzleItemView;

    // Asks the screen showing the thumbnail whether to delete its picture.
    Q_INVOKABLE void OnClickDelete();
};
