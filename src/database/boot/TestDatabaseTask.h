#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

// A self-test of the record database: logs the sample master and user values,
// then stores "Update Value Runtime" and the frame number in the user record.
class TestDatabaseTask : public AssetOf<TestDatabaseTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "TestDatabaseTask"};

    void Execute() override;

    // Writes a grid position (3, 4) to JSON, logs the text, reads it back and logs "X 3, Y 4".
    static void TestSerialize();
};
