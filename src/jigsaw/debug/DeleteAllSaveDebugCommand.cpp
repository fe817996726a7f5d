#include "jigsaw/debug/DeleteAllSaveDebugCommand.h"

#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"

void DeleteAllSaveDebugCommand::Execute()
{
    JigsawData* data = Database::Find<JigsawData>();
    if (!data) {
        Log::Error(u"DeleteAllSaveDebugCommand found no game record");
        return;
    }
    // By index: DeleteSave looks the entry up again, and a lookup may append to the list.
    for (std::size_t i = 0; i < data->puzzles.size(); ++i)
        if (const std::shared_ptr<PuzzleData> entry = data->puzzles[i])
            data->DeleteSave(entry->id);
}
