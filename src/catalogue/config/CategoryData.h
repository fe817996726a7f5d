#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <tuple>

// One category the player's record names.
struct CategoryData {
    static auto Fields() { return std::tuple{Field("id", &CategoryData::id)}; }

    QString id;
};
