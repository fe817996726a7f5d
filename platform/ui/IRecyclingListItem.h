#pragma once

class RecyclingList;

// Implemented by the root item of a recycling list's item template: the list
// calls it whenever the item starts showing another entry, and on every Reload.
class IRecyclingListItem {
public:
    virtual ~IRecyclingListItem() = default;
    // The item now shows entry `index` of `list`.
    virtual void Reload(RecyclingList& list, int index) = 0;
};
