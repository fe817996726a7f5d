#pragma once

#include "platform/debug/DebugCommand.h"

// Flips the develop-mode switch; without a play screen open it also logs
// "Not found JigsawView".
class EnableDevelopModeDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    static constexpr const char* kPath = "Jigsaw/Enable-Disable Develop";

    using DebugCommand::DebugCommand;

    void Execute() override;
};
