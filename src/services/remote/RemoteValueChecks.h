#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <functional>
#include <optional>

// Checks of remotely fetched records before they replace a master record:
// what a record type holds that reaches files or links (content URIs) is
// outside input. Each subsystem registers the check of its record types.
class RemoteValueChecks {
public:
    // Why the record is refused; nothing when it may be used.
    using Check = std::function<std::optional<QString>(const AssetRecordData&)>;

    template <class T>
    static void Register(std::function<std::optional<QString>(const T&)> check)
    {
        Add(AssetTypeOf<T>(),
            [check = std::move(check)](const AssetRecordData& record) { return check(static_cast<const T&>(record)); });
    }

    // The registered check's answer for the record's type; nothing for a type without one.
    static std::optional<QString> Refusal(const AssetRecordData& record);

private:
    static void Add(const AssetType& type, Check check);
};
