#pragma once

#include <QString>

#include <optional>

// The three places a content file may be: the built-in content folder, the
// downloaded-content folder under the writable data folder, and the content
// server, all addressed by one relative content URI ("Categories/Animals/01.jpg",
// "/"-separated, optionally holding "{platform}").
//
// Content URIs come from configuration that may be replaced remotely, so a URI
// that could leave those folders is refused here, in one place: every location
// of a refused URI is empty and every request for it fails with Refusal().
class AssetLocation {
public:
    // The platform word that replaces "{platform}".
    static inline const QString Platform = QStringLiteral("Android");
    // The downloaded-content folder's name under the writable data folder.
    static inline const QString DownloadContent = QStringLiteral("DownloadContent");

    // Why `uri` is refused ("Refused content URI {uri}"): it is empty, absolute,
    // holds a ".." segment, a backslash or a ":" (a scheme or a drive); nothing
    // when it is safe.
    static std::optional<QString> Refusal(const QString& uri);

    // Every "{platform}" replaced by Platform.
    static QString ReplaceUri(const QString& uri);
    // Path joining: one "/" between the parts unless `left` ends with one; an
    // empty `left` gives `right`; a `right` that starts with "/" replaces `left`.
    static QString Join(const QString& left, const QString& right);

    // The built-in content folder joined with the URI; empty when refused.
    static QString GetBuiltInUri(const QString& uri);
    // The data folder, "DownloadContent" and the URI joined; empty when refused.
    static QString GetDownloadedUri(const QString& uri);
    // The configured server base URL joined with the URI, each of its path
    // segments percent-encoded so that every character ("%", "#", "?", " ")
    // reaches the server as the literal file name; empty when refused.
    static QString GetRemoteUrl(const QString& uri);
    // Whether a file exists at GetDownloadedUri (false when refused).
    static bool Downloaded(const QString& uri);
};
