/*
 * Maps one relative content URI to its path or URL in each of three places. The getters first ask
 * Refusal, then expand the platform word and join the result to their base, so a refused URI
 * yields an empty string. Only the remote form is percent-encoded.
 */
#include "requests/AssetLocation.h"

#include "platform/storage/DataPaths.h"
#include "platform/storage/Files.h"
#include "requests/AssetsConfig.h"

#include <QList>
#include <QUrl>

namespace {

// Every "/"-separated segment percent-encoded, the "/" kept.
QString EncodePath(const QString& path)
{
    // Encoding the whole path at once would also encode its separators; segment by segment, "a
    // b/c#1.jpg" becomes "a%20b/c%231.jpg".
    QStringList segments = path.split(u'/');
    for (QString& segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

} // namespace

std::optional<QString> AssetLocation::Refusal(const QString& uri)
{
    // The checks run on the expanded text, the same text the getters join.
    const QString replaced = ReplaceUri(uri);
    // Any ":" is refused, not just a well-formed scheme: it also catches drive
    // letters, and no content file name needs one.
    bool refused = replaced.isEmpty() || replaced.startsWith(u'/') || replaced.contains(u'\\')
        || replaced.contains(u':') || replaced.contains(QChar(0));
    if (!refused) {
        for (QStringView segment : QStringView(replaced).split(u'/')) {
            // Only a whole segment counts: "a/../b" is refused, "a..b/c" passes.
            if (segment == u"..") {
                refused = true;
                break;
            }
        }
    }
    if (!refused)
        return std::nullopt;
    return QStringLiteral("Refused content URI %1").arg(uri);
}

QString AssetLocation::ReplaceUri(const QString& uri)
{
    QString replaced = uri;
    return replaced.replace(QStringLiteral("{platform}"), Platform);
}

QString AssetLocation::Join(const QString& left, const QString& right)
{
    // A leading "/" on the right drops the base; Refusal keeps such URIs from getting here.
    if (left.isEmpty() || right.startsWith(u'/'))
        return right;
    if (left.endsWith(u'/'))
        return left + right;
    return left + u'/' + right;
}

QString AssetLocation::GetBuiltInUri(const QString& uri)
{
    if (Refusal(uri))
        return QString();
    return Join(DataPaths::ContentFolder(), ReplaceUri(uri));
}

QString AssetLocation::GetDownloadedUri(const QString& uri)
{
    if (Refusal(uri))
        return QString();
    return Join(Join(DataPaths::DataFolder(), DownloadContent), ReplaceUri(uri));
}

QString AssetLocation::GetRemoteUrl(const QString& uri)
{
    if (Refusal(uri))
        return QString();
    return Join(AssetsConfig::RemoteUrl(), EncodePath(ReplaceUri(uri)));
}

bool AssetLocation::Downloaded(const QString& uri)
{
    // A refused URI gives an empty path, so the file system is not asked.
    const QString path = GetDownloadedUri(uri);
    return !path.isEmpty() && Files::Exists(path);
}
