#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QString>

class JigsawData;
class JigsawView;
class Toggle;

// The small menu over a game in progress: the vibration and picture preview
// switches, the tray's edge filter, and the way home. The game keeps running behind it. The switches
// change the game record at once; the record is written when the menu goes,
// and also when the application quits or leaves the foreground with the menu
// open, since then the menu never goes through the view system.
class MenuInGame : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/ui/Toggle.h")
    Q_PROPERTY(Toggle* vibrate MEMBER vibrate_ FINAL)
    Q_PROPERTY(Toggle* previewPicture MEMBER previewPicture_ FINAL)
    // Mirrors the play screen's tray: edge pieces only.
    Q_PROPERTY(Toggle* edgeFilter MEMBER edgeFilter_ FINAL)
    // The view the home button opens once the menu has gone ("Games.CategoriesView").
    Q_PROPERTY(QString homeView MEMBER homeView_ FINAL)

public:
    static constexpr const char* kViewName = "Jigsaw.MenuInGame";

    using BaseView::BaseView;

    // Bound to the switches' changes.
    Q_INVOKABLE void OnVibrateChange();
    Q_INVOKABLE void OnPreviewPictureChange();
    Q_INVOKABLE void OnEdgeFilterChange();
    // Saves the game, reports the quit, then closes and opens the home view;
    // only closes over a puzzle that is complete.
    Q_INVOKABLE void OnClickBackToHome();

    // Shows the switches as the record and the tray have them.
    void OnAdd(const ViewArgumentPtr& argument) override;
    // Writes the record, however the menu goes.
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    // Back to the game.
    void OnBackPressed() override;

protected:
    void Awake() override;

private:
    static JigsawData* Data();
    static void SaveData();
    static JigsawView* FindJigsawView();

    Toggle* vibrate_ = nullptr;
    Toggle* previewPicture_ = nullptr;
    Toggle* edgeFilter_ = nullptr;
    QString homeView_;
};
