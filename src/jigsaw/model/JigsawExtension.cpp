#include "jigsaw/model/JigsawExtension.h"

#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/system/Vibration.h"

bool JigsawExtension::IsVailPosition(const JigsawModel& model, Vector2Int p)
{
    return p.x >= 0 && p.x < model.number && p.y >= 0 && p.y < model.number;
}

float JigsawExtension::PercentProcessing(const JigsawModel& model, int piecesOnBoard)
{
    if (model.number <= 0)
        return 0.0f;
    return float(piecesOnBoard) / (float(model.number) * float(model.number));
}

void JigsawExtension::Vibrate()
{
    // The player's switch is read at every call: the settings may change it mid-game.
    const JigsawData* data = Database::Find<JigsawData>();
    if (data && data->vibrate)
        Vibration::Vibrate();
}
