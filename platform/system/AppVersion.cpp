/*
 * Answers with the override while one is held, otherwise with the compiled-in version; an empty
 * override still counts as set.
 */
#include "platform/system/AppVersion.h"

#include <optional>

namespace {

std::optional<QString>& Override()
{
    static std::optional<QString> version;
    return version;
}

} // namespace

QString AppVersion::Text()
{
    return Override().value_or(QStringLiteral(JIGSAW_VERSION));
}

void AppVersion::SetText(const QString& version)
{
    Override() = version;
}

void AppVersion::ResetText()
{
    Override().reset();
}
