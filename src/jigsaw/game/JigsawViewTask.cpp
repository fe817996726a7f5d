#include "jigsaw/game/JigsawViewTask.h"

std::shared_ptr<JigsawViewTask> JigsawViewTask::MakeSync(Sync syncFunc)
{
    return std::shared_ptr<JigsawViewTask>(new JigsawViewTask(std::move(syncFunc), nullptr));
}

std::shared_ptr<JigsawViewTask> JigsawViewTask::MakeAsync(Async asyncFunc)
{
    return std::shared_ptr<JigsawViewTask>(new JigsawViewTask(nullptr, std::move(asyncFunc)));
}
