#pragma once

#include "platform/debug/DebugCommand.h"

// Completes nothing: without a play screen open it logs "Not found
// JigsawView"; with one it does nothing at all.
class PuzzleCompletedDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    static constexpr const char* kPath = "Jigsaw/Complete";

    using DebugCommand::DebugCommand;

    void Execute() override;
};
