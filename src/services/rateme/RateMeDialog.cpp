/*
 * Passes the rate click to RateMe::Rate and the slide animations to the shared view helpers.
 */
#include "services/rateme/RateMeDialog.h"

#include "services/rateme/RateMe.h"
#include "views/actions/ViewAnimations.h"

void RateMeDialog::OnClickRate()
{
    // The result is not used, so a failed opening changes nothing here.
    RateMe::Rate();
}

Routine RateMeDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine RateMeDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void RateMeDialog::OnBackPressed()
{
    CloseDefault();
}
