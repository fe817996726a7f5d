/*
 * Connects the menu's switches to the game record and to the play screen beneath, and handles the
 * way home. OnAdd fills the switches; the change handlers pass a new state to the record, the
 * board or the tray. SaveData writes the record from OnRemove, on quitting and when the
 * application stops being active. The play screen is looked up anew at each use and may be absent.
 */
#include "jigsaw/menu/MenuInGame.h"

#include "database/records/Database.h"
#include "jigsaw/game/AnalyticsTask.h"
#include "jigsaw/menu/GameSwitches.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/EdgeFilter.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/log/Log.h"
#include "platform/ui/Toggle.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

#include <QGuiApplication>

JigsawData* MenuInGame::Data()
{
    auto* data = Database::Find<JigsawData>();
    if (!data)
        Log::Error(u"The in-game menu finds no JigsawData");
    return data;
}

JigsawView* MenuInGame::FindJigsawView()
{
    return Views::FindView<JigsawView>();
}

void MenuInGame::SaveData()
{
    if (JigsawData* data = Data())
        data->Save();
}

void MenuInGame::Awake()
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &MenuInGame::SaveData);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Passing this as context ends the connection when the menu is destroyed; the lambda needs
        // no capture because SaveData is static.
        connect(application, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                SaveData();
        });
    }
}

void MenuInGame::OnAdd(const ViewArgumentPtr&)
{
    if (const JigsawData* data = Data())
        ShowGameSwitches(*data, vibrate_, previewPicture_);
    // The edge filter's state is held by the tray, not by the record, so it is read from the play
    // screen.
    const JigsawView* jigsawView = FindJigsawView();
    if (edgeFilter_ && jigsawView && jigsawView->GetSortedZone())
        edgeFilter_->setIsOn(jigsawView->GetSortedZone()->EdgesOnly());
}

void MenuInGame::OnVibrateChange()
{
    JigsawData* data = Data();
    if (data && vibrate_)
        data->vibrate = vibrate_->isOn();
}

void MenuInGame::OnPreviewPictureChange()
{
    JigsawData* data = Data();
    // Equal states stop here, so a switch set by OnAdd to the record's own value does not refresh
    // the board's preview.
    if (!data || !previewPicture_ || previewPicture_->isOn() == data->previewPicture)
        return;
    data->previewPicture = previewPicture_->isOn();
    if (JigsawView* jigsawView = FindJigsawView())
        jigsawView->GetBoardZone()->UpdatePreview();
}

void MenuInGame::OnEdgeFilterChange()
{
    const JigsawView* jigsawView = FindJigsawView();
    SortedZone* tray = jigsawView ? jigsawView->GetSortedZone() : nullptr;
    // Acts only on a real difference, so mirroring the tray's state in OnAdd does not apply the
    // filter again.
    if (edgeFilter_ && tray && edgeFilter_->isOn() != tray->EdgesOnly())
        EdgeFilter::Switch(*tray, edgeFilter_->isOn());
}

void MenuInGame::OnClickBackToHome()
{
    JigsawView* jigsawView = FindJigsawView();
    // Another finger may have placed the last piece under the menu: that game
    // is not quit, its result is about to take the player on.
    if (jigsawView && jigsawView->IsComplete()) {
        // Closes without the save, the quit report or the home view.
        CloseDefault();
        return;
    }
    // The save comes first, so the report describes exactly what was kept.
    if (jigsawView) {
        jigsawView->QuitGame();
        AnalyticsTask::QuitGame(*jigsawView);
    }
    // A local copy, because the callback runs after the close, when this menu and its homeView_
    // may no longer exist.
    const QString home = homeView_;
    CloseThenCall(this, [home] { Views::AddView(home); });
}

void MenuInGame::OnRemove(const ViewArgumentPtr&)
{
    SaveData();
}

Routine MenuInGame::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine MenuInGame::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void MenuInGame::OnBackPressed()
{
    CloseDefault();
}
