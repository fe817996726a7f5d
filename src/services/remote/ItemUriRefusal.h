#pragma once

#include "requests/AssetLocation.h"

#include <QString>

#include <optional>

// Why a remote list whose items name content by `uri` is refused: the first
// item whose URI would leave the content folders. Nothing when every one stays.
template <class Items>
std::optional<QString> ItemUriRefusal(const Items& items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (const std::optional<QString> refusal = AssetLocation::Refusal(items[i].uri))
            return QStringLiteral("items[%1].uri: %2").arg(i).arg(*refusal);
    return std::nullopt;
}
