/*
 * Logs the opening and the removal of the consent screen to analytics, each after the base class
 * has handled it, and supplies the slide animations. The consent itself is not recorded here.
 */
#include "services/consent/GDPRView.h"

#include "services/analytics/Analytics.h"
#include "views/actions/ViewAnimations.h"

void GDPRView::OnAdd(const ViewArgumentPtr& argument)
{
    BaseView::OnAdd(argument);
    Analytics::LogEvent(QStringLiteral("gdpr_start"));
}

void GDPRView::OnRemove(const ViewArgumentPtr& argument)
{
    BaseView::OnRemove(argument);
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
}

Routine GDPRView::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine GDPRView::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}
