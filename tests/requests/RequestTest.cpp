/*
 * Builds and removes the surroundings of a request test: two temporary folders, a local server
 * over one of them, and a configuration record that sends requests to that server. The put helpers
 * then write files into place before a request is made, and the wait and listing helpers show what
 * came of it.
 */
#include "requests/RequestTest.h"

#include "database/records/Database.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetLocation.h"
#include "requests/BaseRequest.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

void RequestTest::SetUp()
{
    GameTest::SetUp();
    ASSERT_TRUE(content_.isValid() && served_.isValid());
    DataPaths::SetContentFolder(content_.path());
    server_ = std::make_unique<ContentServer>(served_.path());
    ASSERT_TRUE(server_->Start());
    config_.remoteUrl = server_->BaseUrl() + u'/';
    config_.timeoutSeconds = kTimeoutSeconds;
    // The source holds a pointer to config_, a member of this fixture, and not a copy, so a test
    // that changes Config() changes the record itself.
    Database::AddSource(std::make_shared<DatabaseSource>(
        DatabaseSource::Records{{config_.Type().id, &config_}}, DatabaseSource::LOW_PRIORITY));
    AddRunner();
    AddCaching();
}

void RequestTest::TearDown()
{
    GameTest::TearDown();
    // The server goes only after the base fixture is down. The folder it serves from is a member,
    // so it outlives this call.
    server_.reset();
    DataPaths::SetContentFolder(QString());
}

QString RequestTest::Put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QString RequestTest::PutBuiltIn(const QString& uri, const QByteArray& bytes)
{
    return Put(QDir(content_.path()).filePath(uri), bytes);
}

QString RequestTest::PutDownloaded(const QString& uri, const QByteArray& bytes)
{
    return Put(QDir(DownloadFolder()).filePath(uri), bytes);
}

QString RequestTest::PutOnServer(const QString& uri, const QByteArray& bytes)
{
    return Put(QDir(served_.path()).filePath(uri), bytes);
}

bool RequestTest::WaitFinished(const std::shared_ptr<BaseRequest>& request)
{
    return WaitFor([request] { return request->IsFinished(); });
}

QString RequestTest::DownloadFolder() const
{
    return QDir(DataFolder()).filePath(AssetLocation::DownloadContent);
}

QStringList RequestTest::FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
