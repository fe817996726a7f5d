#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens a link outside the game (a web or store page, a mail to write). Only
// "https:", "mailto:" and the store's "market:" links are opened: a link from
// configuration or layout data never starts anything else on the device.
class UrlOpener {
public:
    using Handler = std::function<bool(const QUrl&)>;

    // Whether the link was handed to the system; a refused or failed one is logged.
    static bool Open(const QString& url);

    // Receives the links that pass the scheme check instead of the system (tests);
    // an empty one restores the system's opener.
    static void SetHandler(Handler handler);
};
