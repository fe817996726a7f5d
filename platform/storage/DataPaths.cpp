/*
 * Settles each folder anew on every call, so a changed setting counts from the next path asked
 * for.
 */
#include "platform/storage/DataPaths.h"

#include "platform/storage/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString& DataFolderSetting()
{
    static QString folder;
    return folder;
}

QString& ContentFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

QString DataPaths::DataFolder()
{
    // An empty setting counts as unset, so setting an empty folder brings back the environment
    // variable or the platform's folder.
    if (!DataFolderSetting().isEmpty())
        return DataFolderSetting();
    const QString fromEnvironment = qEnvironmentVariable(kDataDirVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void DataPaths::SetDataFolder(const QString& folder)
{
    DataFolderSetting() = folder;
    // The open store remembers the old folder's path; dropping it also drops values not yet saved.
    Preferences::Reopen();
}

QString DataPaths::ContentFolder()
{
    if (!ContentFolderSetting().isEmpty())
        return ContentFolderSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("content"));
}

void DataPaths::SetContentFolder(const QString& folder)
{
    ContentFolderSetting() = folder;
}

QString DataPaths::DataPath(const QString& relative)
{
    // QDir returns an absolute path unchanged, so only a relative one lands in the data folder.
    return QDir(DataFolder()).filePath(relative);
}
