/*
 * Judges from the open view groups whether an ad may show. Topmost finds the highest view other
 * than the ad, and Allows then tests that view and everything open beneath it.
 */
#include "services/ads/AdCover.h"

#include "views/core/BaseView.h"
#include "views/core/ViewBridge.h"
#include "views/core/Views.h"

namespace {

// Walks backwards because later groups and builders lie on top; null when there is no bridge or
// only the ad is open.
const ViewBuilder* Topmost(const ViewBuilder* ad)
{
    const ViewBridge* bridge = Views::Bridge();
    if (!bridge)
        return nullptr;
    const auto& groups = bridge->Groups();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const auto& builders = (*group)->Builders();
        for (auto builder = builders.rbegin(); builder != builders.rend(); ++builder) {
            if (builder->get() != ad)
                return builder->get();
        }
    }
    return nullptr;
}

} // namespace

bool AdCover::Allows(const ViewBuilder* ad) const
{
    const ViewBuilder* top = Topmost(ad);
    if (!top || top->removing || !top->view || top->fullName != coverable_)
        return false;
    // The bridge needs no second null check, since a non-null `top` came from it.
    for (const auto& group : Views::Bridge()->Groups()) {
        if (under_.contains(group->Name()))
            continue;
        for (const ViewBuilderPtr& builder : group->Builders()) {
            if (builder.get() != ad && builder.get() != top)
                return false;
        }
    }
    return true;
}

QString AdCover::TopView(const ViewBuilder* ad)
{
    const ViewBuilder* top = Topmost(ad);
    return top ? top->fullName : QString();
}
