#pragma once

class ViewBuilder;

// Told about every view that has been added or removed, in any group.
class ViewObserver {
public:
    virtual ~ViewObserver() = default;
    virtual void OnAddView(ViewBuilder& builder) = 0;
    virtual void OnRemoveView(ViewBuilder& builder) = 0;
};

// A view that answers the back key.
class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    virtual void OnBackPressed() = 0;
};
