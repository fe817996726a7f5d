/*
 * Emits from one shared object, so connecting to Instance() catches every report.
 */
#include "platform/storage/SaveFailures.h"

SaveFailures& SaveFailures::Instance()
{
    static SaveFailures instance;
    return instance;
}

void SaveFailures::Report(const QString& path, const QString& reason)
{
    emit Instance().failed(path, reason);
}
