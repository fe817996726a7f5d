#pragma once

#include <QString>

// The develop-mode switch, kept in the preference store so it survives restarts.
class DevelopMode {
public:
    static inline const QString KEY = QStringLiteral("DevelopMode");

    // True exactly when the store has an entry under KEY, whatever it holds.
    static bool Enable();
    // On stores the integer 1 under KEY, off deletes the entry; either is saved at once.
    static void SetEnable(bool enable);
};
