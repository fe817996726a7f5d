#pragma once

#include "platform/routine/Routine.h"

#include <memory>

class JigsawView;

// One move of the player. It holds only grid positions and finds its pieces
// again when it runs: the state change happens in the routine's first step, its
// effect takes the rest.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual Routine Execute(JigsawView& jigsawView) = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;
