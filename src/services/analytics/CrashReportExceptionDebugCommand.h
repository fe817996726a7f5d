#pragma once

#include "platform/debug/DebugCommand.h"

// Debug console command that starts a stream of test exceptions: a new scene
// object named "CrashReportTester" under the scene root, carrying that component.
class CrashReportExceptionDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    using DebugCommand::DebugCommand;

    void Execute() override;
};
