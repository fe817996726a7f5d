/*
 * Connects the parent button's click to the feedback dialog; a parent of another type leaves it
 * unconnected.
 */
#include "services/rateme/OpenFeedBackAction.h"

#include "platform/ui/Button.h"
#include "services/rateme/RateMe.h"

void OpenFeedBackAction::Start()
{
    if (auto* button = qobject_cast<Button*>(parentItem()))
        connect(button, &Button::clicked, this, &OpenFeedBackAction::OnClick);
}

void OpenFeedBackAction::OnClick()
{
    RateMe::FeedbackDialog();
}
