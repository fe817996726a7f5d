/*
 * Small helpers over a builder's remove callbacks, its view and its name.
 */
#include "views/core/ViewBuilderHelpers.h"

#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <memory>

Routine WaitForRemove(ViewBuilderPtr builder)
{
    // Shared ownership, because the callback stays registered after this routine ends. Call this
    // before the remove callbacks run: they are not replayed.
    auto removed = std::make_shared<bool>(false);
    builder->EventRemove([removed] { *removed = true; });
    const WaitUntil done([removed] { return *removed; });
    co_await done;
}

IBackButtonHandler* BackButtonHandler(const ViewBuilder& builder)
{
    return dynamic_cast<IBackButtonHandler*>(builder.view.data());
}

QString ShortName(const ViewBuilder& builder)
{
    return builder.fullName.section(u'.', -1);
}

void CloseThenCall(BaseView* view, ViewBuilder::Action action)
{
    // Registered before the close starts, so the removal cannot pass unnoticed.
    view->EventRemove(std::move(action));
    view->CloseDefault();
}
