#pragma once

#include "catalogue/category/CategoryView.h"

#include <QString>
#include <QUrl>

// The player's own pictures, shown as a category's thumbnails are, with a way
// to add one (the system's file dialog, or a picture file dropped on the
// screen) and to delete each (after a confirmation). Opened from its entry on
// the categories screen; the argument is not read, the pictures come from the
// player's record.
class MyPicturesView : public CategoryView {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Games.MyPicturesView";

    using CategoryView::CategoryView;

    void OnAdd(const ViewArgumentPtr& argument) override;

    // A picture file the player chose or dropped: added and shown, or refused
    // with a message. Only a file on this device will do.
    Q_INVOKABLE void AddPicture(const QUrl& file);
    // Asks whether to delete the picture; OK deletes it with its game and records.
    void AskToDelete(const QString& puzzleId);

private:
    void ShowPictures();
};
