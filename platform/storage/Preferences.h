#pragma once

#include <QString>

// The key-value preference store: an INI file "preferences.ini" in the writable
// data folder, read when first used. Changes stay in memory until Save, which
// replaces the file atomically and only with a complete text. A file that is
// there but cannot be read is never replaced during the run; a folder that
// cannot be written keeps the values in memory. Both are logged and reported
// to SaveFailures.
class Preferences {
public:
    static bool HasKey(const QString& key);
    static QString GetString(const QString& key, const QString& fallback = QString());
    static void SetString(const QString& key, const QString& value);
    static int GetInt(const QString& key, int fallback = 0);
    static void SetInt(const QString& key, int value);
    static void DeleteKey(const QString& key);
    // Writes every change to disk; false (and an error line) when it cannot.
    static bool Save();

    // Drops the open store so the next use opens the one of the current data folder.
    static void Reopen();
};
