/*
 * Counts frames down and throws when the count is spent.
 */
#include "services/analytics/CrashReportTester.h"

#include <stdexcept>

void CrashReportTester::Update()
{
    if (countdown_ >= 1) {
        --countdown_;
        return;
    }
    // Set before the throw, since nothing after it runs; 60 quiet frames follow.
    countdown_ = 60;
    throw std::runtime_error("crash report test exception");
}
