#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <tuple>

// One background picture the player may choose.
struct BackgroundItem {
    static auto Fields()
    {
        return std::tuple{Field("uri", &BackgroundItem::uri), Field("builtin", &BackgroundItem::builtin)};
    }

    // Content URI of the picture.
    QString uri;
    // Shipped with the game; a note for authors, nothing reads it.
    bool builtin = false;
};
