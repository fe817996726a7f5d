#pragma once

#include <QString>

// Where the game keeps its files: the writable data folder (records, saves,
// preferences, downloads) and the read-only built-in content folder.
class DataPaths {
public:
    // The environment variable that names the writable data folder when the
    // command line does not.
    static constexpr const char* kDataDirVariable = "JIGSAW_DATA_DIR";

    // The writable data folder: the one set last, else $JIGSAW_DATA_DIR, else
    // the platform's per-user application data folder.
    static QString DataFolder();
    // Points the game at another writable data folder (the --data-dir option, tests).
    static void SetDataFolder(const QString& folder);

    // The built-in content folder: "content" beside the executable unless set.
    static QString ContentFolder();
    static void SetContentFolder(const QString& folder);

    // `relative` ("Data/Jigsaw_JigsawData.json") under the writable data folder.
    static QString DataPath(const QString& relative);
};
