#pragma once

#include "platform/debug/DebugCommand.h"

// Shows the whole picture over the open play screen's board.
class ShowMainPictureDebugCommand : public DebugCommand {
    Q_OBJECT

public:
    static constexpr const char* kPath = "Jigsaw/Show Main Picture";

    using DebugCommand::DebugCommand;

    void Execute() override;
};
