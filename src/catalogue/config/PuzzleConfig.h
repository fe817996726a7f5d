#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <tuple>
#include <vector>

// One picture of a category: what it shows, how it may be cut, whether it starts locked.
class PuzzleConfig {
public:
    static auto Fields()
    {
        return std::tuple{Field("name", &PuzzleConfig::name), Field("image", &PuzzleConfig::image),
            Field("locked", &PuzzleConfig::locked), Field("defaultPattern", &PuzzleConfig::defaultPattern),
            Field("patterns", &PuzzleConfig::patterns)};
    }

    // Display name; empty hides it.
    QString name;
    // Content URI of the picture.
    QString image;
    // Stays locked until the puzzle before it in the category has been completed once.
    bool locked = false;
    // The cut pattern selected first.
    QString defaultPattern;
    // The cut patterns offered, in display order.
    std::vector<QString> patterns;

    // The identifier records and saves key this puzzle by, derived from `image` on
    // first use and then kept, so a later change of `image` does not move its saves.
    const QString& id() const;

    // `image` with every "/" turned into "_", then every ".jpg" and ".png" removed.
    static QString IdentifierOf(const QString& image);

private:
    // Never written: the identifier is always derived from `image`.
    mutable QString cachedId_;
};
