#pragma once

#include <memory>

// Base of the data a view is opened or closed with; each view casts to the
// argument type it expects.
class ViewArgument {
public:
    virtual ~ViewArgument() = default;
};

using ViewArgumentPtr = std::shared_ptr<ViewArgument>;
