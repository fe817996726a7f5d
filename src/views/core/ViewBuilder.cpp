/*
 * Setters return the builder so calls chain, and Add and Remove walk a copy because a callback
 * that registers another could reallocate the vector under the loop.
 */
#include "views/core/ViewBuilder.h"

ViewBuilder& ViewBuilder::SetSubName(const QString& name)
{
    subName_ = name;
    return *this;
}

ViewBuilder& ViewBuilder::EventAdd(Action action)
{
    // Running an empty std::function throws std::bad_function_call, so one is dropped here.
    if (action)
        onAdd.push_back(std::move(action));
    return *this;
}

ViewBuilder& ViewBuilder::EventRemove(Action action)
{
    if (action)
        onRemove.push_back(std::move(action));
    return *this;
}

void ViewBuilder::Add()
{
    // A callback may register further callbacks; those wait for the next time.
    const std::vector<Action> callbacks = onAdd;
    for (const Action& callback : callbacks)
        callback();
}

void ViewBuilder::Remove()
{
    const std::vector<Action> callbacks = onRemove;
    for (const Action& callback : callbacks)
        callback();
}
