/*
 * Exercises lookup and saving through the database on the sample records. The sources holding them
 * must be added before Execute runs, or it logs an error and stops.
 */
#include "database/boot/TestDatabaseTask.h"

#include "database/boot/SampleRecords.h"
#include "database/records/Database.h"
#include "platform/json/AssetJson.h"
#include "platform/json/Positions.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"

void TestDatabaseTask::Execute()
{
    auto* master = Database::Find<SampleMasterData>();
    auto* user = Database::Find<SampleUserData>();
    if (!master || !user) {
        Log::Error(u"Test Database finds no sample records");
        return;
    }
    // Both records are logged before the change, so after a successful save a later run that loads
    // the record shows the values stored here.
    Log::Info(u"Test Database MasterData string {0}  int {1}", master->strValue, master->intValue);
    Log::Info(u"Test Database UserData string {0}  int {1}", user->strValue, user->intValue);
    user->strValue = QStringLiteral("Update Value Runtime");
    user->intValue = FrameLoop::Instance().Clock().FrameCount();
    // Find returned the served record itself, so the edits above are what this save writes.
    Database::Save<SampleUserData>();
}

void TestDatabaseTask::TestSerialize()
{
    const std::string text = Json::Write(Vector2Int{3, 4});
    Log::Info(u"{0}", text);
    Vector2Int read;
    Json::Read(text, read);
    Log::Info(u"X {0}, Y {1}", read.x, read.y);
}
