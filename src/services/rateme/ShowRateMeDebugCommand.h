#pragma once

#include "platform/debug/DebugCommand.h"

// Debug console command that asks the rate-me question now, whether or not
// the prompt is due, on the runner so it outlives the console.
class ShowRateMeDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    using DebugCommand::DebugCommand;

    void Execute() override;
};
