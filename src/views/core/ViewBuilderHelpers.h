#pragma once

#include "platform/routine/Routine.h"
#include "views/core/ViewBuilder.h"
#include "views/core/ViewObserver.h"
#include "views/core/Views.h"

#include <QString>

class BaseView;

// Waits, checking once per frame, until the builder's remove callbacks have run.
Routine WaitForRemove(ViewBuilderPtr builder);

// The builder's view as a back-key handler; nothing if it has no live view or
// the view does not answer the back key.
IBackButtonHandler* BackButtonHandler(const ViewBuilder& builder);

// The part of the view name after its last "." (the whole name without one).
QString ShortName(const ViewBuilder& builder);

// Closes the view and runs `action` once it has been removed.
void CloseThenCall(BaseView* view, ViewBuilder::Action action);

// Closes the view, and opens view T with `argument` only once it has been removed.
template <class T>
void CloseThenAddView(BaseView* view, ViewArgumentPtr argument = nullptr)
{
    CloseThenCall(view, [argument] { Views::AddView<T>(argument); });
}
