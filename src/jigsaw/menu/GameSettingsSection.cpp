/*
 * Carries the game record's two choices to the settings switches and back. Read shows them, the
 * change handlers alter only the record in memory, and Write saves it. The record is looked up
 * anew for each call; when there is none, Data logs it and the caller does nothing.
 */
#include "jigsaw/menu/GameSettingsSection.h"

#include "database/records/Database.h"
#include "jigsaw/menu/GameSwitches.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/ui/Toggle.h"

JigsawData* GameSettingsSection::Data()
{
    auto* data = Database::Find<JigsawData>();
    if (!data)
        Log::Error(u"The settings find no JigsawData");
    return data;
}

void GameSettingsSection::Read()
{
    if (const JigsawData* data = Data())
        ShowGameSwitches(*data, vibrate_, previewPicture_);
}

void GameSettingsSection::Write()
{
    if (JigsawData* data = Data())
        data->Save();
}

void GameSettingsSection::OnVibrateChange()
{
    JigsawData* data = Data();
    // An unbound switch leaves the record's value as it is.
    if (data && vibrate_ && vibrate_->isOn() != data->vibrate)
        data->vibrate = vibrate_->isOn();
}

void GameSettingsSection::OnPreviewPictureChange()
{
    // No game lies under the settings (they open from the home screen): the
    // next board set up reads the choice.
    JigsawData* data = Data();
    if (data && previewPicture_ && previewPicture_->isOn() != data->previewPicture)
        data->previewPicture = previewPicture_->isOn();
}
