/*
 * Starts the rate-me routine when the parent button is clicked; without a Button parent nothing is
 * connected.
 */
#include "services/rateme/OpenRateMeAction.h"

#include "platform/ui/Button.h"
#include "services/rateme/RateMe.h"

void OpenRateMeAction::Start()
{
    if (auto* button = qobject_cast<Button*>(parentItem()))
        connect(button, &Button::clicked, this, &OpenRateMeAction::OnClick);
}

void OpenRateMeAction::OnClick()
{
    StartRoutine(RateMe::Appear());
}
