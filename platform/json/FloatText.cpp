/*
 * Converts floats to text with std::to_chars, and adds what JSON needs on top: a mark that the
 * number is a float, and strings for the values it has no numbers for.
 */
#include "platform/json/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace FloatText {

std::string Shortest(float value)
{
    // Room for the longest double, 24 characters; to_chars adds no terminator, hence the length
    // from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Shortest(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Json(float value)
{
    // Must come before the ".0" step, which would make "nan.0" of a NaN.
    if (std::isnan(value))
        return "\"NaN\"";
    if (std::isinf(value))
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    std::string text = Shortest(value);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::optional<float> FromJsonString(std::string_view text)
{
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

} // namespace FloatText
