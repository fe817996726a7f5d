#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text forms of 32-bit floats, computed on the float itself (never widened to a
// double), so every text reads back to exactly the same float.
namespace FloatText {

// Shortest text that reads back to `value` (3 as "3", 1e-7 as "1e-07").
std::string Shortest(float value);
std::string Shortest(double value);

// The JSON form: the shortest text with ".0" added when it has neither a
// fraction nor an exponent (3 as "3.0", -1 as "-1.0", 0.1 as "0.1").
// NaN and the infinities, which JSON numbers cannot hold, are written as the
// strings "NaN", "Infinity" and "-Infinity".
std::string Json(float value);

// The value of one of those strings; nothing for any other text.
std::optional<float> FromJsonString(std::string_view text);

} // namespace FloatText
