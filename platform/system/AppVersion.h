#pragma once

#include <QString>

// The running application's version, as the build names it ("0.1.0").
class AppVersion {
public:
    // The build's version; the override when one is set.
    static QString Text();

    // Replaces the build's version until ResetText (tests).
    static void SetText(const QString& version);
    static void ResetText();
};
