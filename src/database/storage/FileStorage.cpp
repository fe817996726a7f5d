#include "database/storage/FileStorage.h"

#include "platform/storage/DataPaths.h"

#include <QFileInfo>

QString FileStorage::PathOf(const AssetType& type)
{
    QString fileName = type.QualifiedName();
    fileName.replace(u'.', u'_');
    return DataPaths::DataPath(QStringLiteral("Data/%1.json").arg(fileName));
}

bool FileStorage::DefaultIsContains(const AssetType& type)
{
    return Files::Exists(PathOf(type));
}

std::unique_ptr<AssetRecordData> FileStorage::DefaultLoad(const AssetType& type)
{
    std::unique_ptr<Asset> created = type.create();
    auto* record = dynamic_cast<AssetRecordData*>(created.get());
    if (!record || !DefaultLoad(PathOf(type), *record))
        return nullptr;
    created.release();
    return std::unique_ptr<AssetRecordData>(record);
}

bool FileStorage::DefaultLoad(const QString& path, Asset& into)
{
    const std::optional<QByteArray> bytes = ReadText(path);
    if (!bytes)
        return false;
    QString error;
    if (!AssetJson::Read(std::string_view(bytes->constData(), size_t(bytes->size())), into, &error)) {
        SetAside(path, error);
        return false;
    }
    return true;
}

bool FileStorage::DefaultSave(const AssetRecordData& value)
{
    return DefaultSave(PathOf(value.Type()), value);
}

bool FileStorage::DefaultSave(const QString& path, const Asset& value)
{
    return WriteText(path, AssetJson::Write(value));
}

bool FileStorage::WriteText(const QString& path, const std::string& text)
{
    QString error;
    if (Files::WriteAtomically(path, QByteArray::fromStdString(text), &error))
        return true;
    Log::Error(u"The file {0} cannot be saved: {1}", QFileInfo(path).fileName(), error);
    return false;
}

std::optional<QByteArray> FileStorage::ReadText(const QString& path)
{
    QString error;
    std::optional<QByteArray> bytes = Files::Read(path, &error);
    if (!bytes)
        Log::Error(u"The file {0} cannot be read: {1}", QFileInfo(path).fileName(), error);
    return bytes;
}

void FileStorage::SetAside(const QString& path, const QString& reason)
{
    const std::optional<QString> kept = Files::KeepAsCorrupt(path);
    Log::Error(u"The file {0} is unreadable ({1}); it is kept as {2}", QFileInfo(path).fileName(), reason,
        kept ? QFileInfo(*kept).fileName() : QStringLiteral("nothing: it cannot be moved"));
}
