#pragma once

#include "support/ContentServer.h"
#include "support/GameTest.h"

#include "requests/AssetsConfig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class BaseRequest;

// Requests against real folders and a real server: a built-in content folder
// and the server's folder (both temporary), the downloaded content in the
// test's data folder, and AssetsConfig pointing at the server with a short
// transfer time-out. The runner and the cache are live.
class RequestTest : public GameTest {
protected:
    static constexpr float kTimeoutSeconds = 0.5f;

    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` at `uri` (relative) in the built-in content, the
    // downloaded content or the server's folder; returns the full path.
    QString PutBuiltIn(const QString& uri, const QByteArray& bytes);
    QString PutDownloaded(const QString& uri, const QByteArray& bytes);
    QString PutOnServer(const QString& uri, const QByteArray& bytes);

    bool WaitFinished(const std::shared_ptr<BaseRequest>& request);

    QString DownloadFolder() const;
    // Every file under `folder`, hidden ones included, relative to it.
    static QStringList FilesUnder(const QString& folder);

    ContentServer& Server() { return *server_; }
    AssetsConfig& Config() { return config_; }
    QString ContentFolder() const { return content_.path(); }

private:
    static QString Put(const QString& path, const QByteArray& bytes);

    QTemporaryDir content_;
    QTemporaryDir served_;
    std::unique_ptr<ContentServer> server_;
    AssetsConfig config_;
};
