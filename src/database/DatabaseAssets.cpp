/*
 * Hands the concrete asset classes of the record database to the AssetTypes registry: the authored
 * record source, the two storages, the three boot tasks and the two sample records. The shared
 * record base AssetRecordData is not registered itself.
 */
#include "database/DatabaseAssets.h"

#include "database/boot/LoadMasterDataTask.h"
#include "database/boot/LoadUserDataTask.h"
#include "database/boot/SampleRecords.h"
#include "database/boot/TestDatabaseTask.h"
#include "database/records/ScriptableSource.h"
#include "database/storage/FileStorage.h"
#include "database/storage/PreferenceStorage.h"
#include "platform/assets/AssetTypes.h"

void RegisterDatabaseAssets()
{
    AssetTypes::Register<ScriptableSource>();
    AssetTypes::Register<FileStorage>();
    AssetTypes::Register<PreferenceStorage>();
    AssetTypes::Register<LoadMasterDataTask>();
    AssetTypes::Register<LoadUserDataTask>();
    AssetTypes::Register<TestDatabaseTask>();
    AssetTypes::Register<SampleMasterData>();
    AssetTypes::Register<SampleUserData>();
}
