/*
 * Keeps one check for each record type and runs the one that matches a given record; a record
 * whose type has no check is not refused.
 */
#include "services/remote/RemoteValueChecks.h"

#include <typeindex>
#include <unordered_map>

namespace {

std::unordered_map<std::type_index, RemoteValueChecks::Check>& Checks()
{
    static std::unordered_map<std::type_index, RemoteValueChecks::Check> checks;
    return checks;
}

} // namespace

void RemoteValueChecks::Add(const AssetType& type, Check check)
{
    // A later check for the same type replaces the earlier one.
    Checks()[type.id] = std::move(check);
}

std::optional<QString> RemoteValueChecks::Refusal(const AssetRecordData& record)
{
    const auto it = Checks().find(record.Type().id);
    return it == Checks().end() ? std::nullopt : it->second(record);
}
