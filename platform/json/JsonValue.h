#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Parsed JSON with keys in document order and numbers with a fraction read
// straight into 32-bit floats (the reader calls strtof), so a float's text
// reads back to the same float without passing through a double.
using JsonValue
    = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
