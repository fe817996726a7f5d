/*
 * Copies two flags of the game record onto their switches, skipping a switch that is null.
 */
#include "jigsaw/menu/GameSwitches.h"

#include "jigsaw/records/JigsawData.h"
#include "platform/ui/Toggle.h"

void ShowGameSwitches(const JigsawData& data, Toggle* vibrate, Toggle* previewPicture)
{
    if (vibrate)
        vibrate->setIsOn(data.vibrate);
    if (previewPicture)
        previewPicture->setIsOn(data.previewPicture);
}
