#include "services/analytics/ViewAnalyticsTracker.h"

#include "services/analytics/Analytics.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

ViewAnalyticsTracker::~ViewAnalyticsTracker()
{
    // The bridge outlives observers only in tests and at shutdown; never leave it a dangling one.
    Views::RemoveObserver(this);
}

void ViewAnalyticsTracker::Start()
{
    Views::AddObserver(this);
}

void ViewAnalyticsTracker::OnAddView(ViewBuilder& builder)
{
    Analytics::LogEvent(
        QStringLiteral("add_view"), {AnalyticsParameter::Make(QStringLiteral("name"), ShortName(builder))});
}

void ViewAnalyticsTracker::OnRemoveView(ViewBuilder& builder)
{
    Analytics::LogEvent(
        QStringLiteral("remove_view"), {AnalyticsParameter::Make(QStringLiteral("name"), ShortName(builder))});
}
