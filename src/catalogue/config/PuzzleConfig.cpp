/*
 * Derives a puzzle's identifier from its picture URI and keeps it: "Animals/3.jpg" gives
 * "Animals_3".
 */
#include "catalogue/config/PuzzleConfig.h"

const QString& PuzzleConfig::id() const
{
    // Empty means not derived yet, so an empty image is tried again at the next call.
    if (cachedId_.isEmpty())
        cachedId_ = IdentifierOf(image);
    return cachedId_;
}

QString PuzzleConfig::IdentifierOf(const QString& image)
{
    QString identifier = image;
    identifier.replace(QLatin1Char('/'), QLatin1Char('_'));
    identifier.remove(QStringLiteral(".jpg"));
    identifier.remove(QStringLiteral(".png"));
    return identifier;
}
