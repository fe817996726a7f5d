#pragma once

#include <QString>

// The short text of a duration: "{0}s" under a minute, "{0}m {1}s" under an
// hour, else "{0}h {1}m {2}s" (days folded into hours). Fractions of a second
// are dropped; a negative span falls under the first rule with negative seconds.
QString DisplayString(double seconds);
