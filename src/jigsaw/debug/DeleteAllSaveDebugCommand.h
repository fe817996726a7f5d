#pragma once

#include "platform/debug/DebugCommand.h"

// Forgets every game in progress and deletes every save file; completions and
// best times stay.
class DeleteAllSaveDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    static constexpr const char* kPath = "Jigsaw/Delete All Save";

    using DebugCommand::DebugCommand;

    void Execute() override;
};
