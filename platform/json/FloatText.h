#pragma once

#include <string>

// Text forms of 32-bit floats, computed on the float itself (never widened to a
// double), so every text reads back to exactly the same float.
namespace FloatText {

// Shortest text that reads back to `value` (3 as "3", 1e-7 as "1e-07").
std::string Shortest(float value);
std::string Shortest(double value);

// The JSON form: the shortest text with ".0" added when it has neither a
// fraction nor an exponent (3 as "3.0", -1 as "-1.0", 0.1 as "0.1").
std::string Json(float value);

} // namespace FloatText
