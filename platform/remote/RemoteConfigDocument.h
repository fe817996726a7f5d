#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

// One key of the remote configuration and its value, a text.
struct RemoteConfigEntry {
    QString key;
    QString value;

    static auto Fields()
    {
        return std::tuple{Field("key", &RemoteConfigEntry::key), Field("value", &RemoteConfigEntry::value)};
    }
};

using RemoteConfigEntries = std::vector<RemoteConfigEntry>;

// The document the remote configuration server answers: one JSON object whose
// members are all strings, {"CategoriesConfig": "{...}", "RateMeConfig": "{...}"}.
namespace RemoteConfigDocument {

// The members of `text` in document order, a repeated key kept as often as it
// appears (the caller decides what a repeat means); nothing, with `error` set,
// when the text is not a JSON object of strings.
std::optional<RemoteConfigEntries> Parse(std::string_view text, QString* error = nullptr);

} // namespace RemoteConfigDocument
