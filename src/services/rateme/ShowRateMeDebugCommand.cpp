/*
 * Starts the RateMe::Appear routine on the Runner when executed.
 */
#include "services/rateme/ShowRateMeDebugCommand.h"

#include "framework/runner/Runner.h"
#include "services/rateme/RateMe.h"

void ShowRateMeDebugCommand::Execute()
{
    Runner::StartRoutine(RateMe::Appear());
}
