#pragma once

#include "platform/routine/Routine.h"

#include <memory>
#include <vector>

class MaterialConfig;

// The masks of some materials read on worker threads ahead of their first
// use, so that a game's cut finds its pattern's materials made: the reads (one
// per mask picture not held already) start when this is made, and Finish makes
// the materials of them. A material made in between keeps its own mask; a
// mask that cannot be read is read again, and logged, by its material.
class MaskReadAhead {
public:
    // Materials not owned; they must outlive Finish.
    explicit MaskReadAhead(const std::vector<const MaterialConfig*>& materials);

    // Ends once every read has ended, with the materials made.
    Routine Finish() const;

private:
    struct Reads;
    std::vector<const MaterialConfig*> materials_;
    std::shared_ptr<Reads> reads_;
};
