/*
 * Publishes the authored records to the database at low priority; with no source asset set, it
 * still adds an empty source.
 */
#include "database/boot/LoadMasterDataTask.h"

#include "database/records/Database.h"

void LoadMasterDataTask::Execute()
{
    auto master = std::make_shared<DatabaseSource>(
        source ? source->Generate() : DatabaseSource::Records(), DatabaseSource::LOW_PRIORITY);
    master->SetName(QStringLiteral("MasterData"));
    Database::AddSource(std::move(master));
}
