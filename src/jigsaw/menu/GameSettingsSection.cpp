#include "jigsaw/menu/GameSettingsSection.h"

#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "platform/log/Log.h"
#include "platform/ui/Toggle.h"
#include "views/core/Views.h"

JigsawData* GameSettingsSection::Data()
{
    auto* data = Database::Find<JigsawData>();
    if (!data)
        Log::Error(u"The settings find no JigsawData");
    return data;
}

void GameSettingsSection::Read()
{
    const JigsawData* data = Data();
    if (!data)
        return;
    if (vibrate_)
        vibrate_->setIsOn(data->vibrate);
    if (previewPicture_)
        previewPicture_->setIsOn(data->previewPicture);
}

void GameSettingsSection::Write()
{
    if (JigsawData* data = Data())
        data->Save();
}

void GameSettingsSection::OnVibrateChange()
{
    JigsawData* data = Data();
    if (data && vibrate_)
        data->vibrate = vibrate_->isOn();
}

void GameSettingsSection::OnPreviewPictureChange()
{
    JigsawData* data = Data();
    if (!data || !previewPicture_ || previewPicture_->isOn() == data->previewPicture)
        return;
    data->previewPicture = previewPicture_->isOn();
    // A game may lie under the dialog: its board follows at once.
    if (JigsawView* jigsawView = Views::FindView<JigsawView>())
        jigsawView->GetBoardZone()->UpdatePreview();
}
