#pragma once

#include <QObject>
#include <QString>

// Every write of player data that did not reach the disk is reported here, so
// that one listener can tell the player, whichever part's write it was. The
// writer logs the failure itself; this only passes it on.
class SaveFailures : public QObject {
    Q_OBJECT

public:
    static SaveFailures& Instance();
    // `path`: the file that kept its old content (or was never written); `reason`: why.
    static void Report(const QString& path, const QString& reason);

signals:
    void failed(const QString& path, const QString& reason);
};
