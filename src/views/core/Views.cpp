/*
 * Forwards each call to the bridge held in a static pointer. While no bridge is set, opening,
 * closing and finding return null and the observer calls do nothing, so callers must be ready for
 * a null builder.
 */
#include "views/core/Views.h"

#include "views/core/ViewBridge.h"

ViewBuilderPtr Views::AddView(const QString& name, const ViewArgumentPtr& argument)
{
    return bridge_ ? bridge_->AddView(name, argument) : nullptr;
}

ViewBuilderPtr Views::Remove(const ViewBuilderPtr& builder, const ViewArgumentPtr& argument)
{
    return bridge_ ? bridge_->Remove(builder, argument) : nullptr;
}

ViewBuilderPtr Views::Remove(BaseView* view, const ViewArgumentPtr& argument)
{
    // The view is first resolved to its builder, because the bridge closes openings, not views.
    return bridge_ ? bridge_->Remove(bridge_->FindBuilder(view), argument) : nullptr;
}

ViewBuilderPtr Views::RemoveByName(const QString& fullName, const ViewArgumentPtr& argument)
{
    if (!bridge_)
        return nullptr;
    // An unknown name is logged and ends here, before the bridge is asked to close anything.
    ViewBuilderPtr builder = bridge_->FindBuilder(fullName);
    if (!builder) {
        Log::Error(u"Couldn't not remove {0}, because it not present", fullName);
        return nullptr;
    }
    return bridge_->Remove(builder, argument);
}

ViewBuilderPtr Views::FindBuilder(const BaseView* view)
{
    return bridge_ ? bridge_->FindBuilder(view) : nullptr;
}

ViewBuilderPtr Views::FindBuilder(const QString& fullName)
{
    return bridge_ ? bridge_->FindBuilder(fullName) : nullptr;
}

void Views::AddObserver(ViewObserver* observer)
{
    if (bridge_)
        bridge_->AddObserver(observer);
}

void Views::RemoveObserver(ViewObserver* observer)
{
    if (bridge_)
        bridge_->RemoveObserver(observer);
}
