/*
 * Looks up the rate-me record and stamps it; without one it logs an error and leaves the start
 * unrecorded.
 */
#include "services/rateme/RateMeTask.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"
#include "services/rateme/RateMeData.h"

void RateMeTask::Execute()
{
    RateMeData* data = Database::Find<RateMeData>();
    if (!data) {
        Log::Error(u"Rate me finds no RateMeData record: this start is not stamped");
        return;
    }
    data->Stamp();
}
