#include "platform/storage/Files.h"

#include "platform/storage/SaveFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Files {

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        SaveFailures::Report(path, reason);
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder %1").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Qt 6.4's commit() reports success after a flush that was cut short (a full
    // disk, a file-size limit) and renames the short file over the old one; so
    // the flush is checked first, and a short write leaves the old file alone.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = QStringLiteral("only part of it reached the disk (%1)").arg(file.errorString());
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

std::optional<QByteArray> Read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

bool Exists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool Remove(const QString& path)
{
    return !Exists(path) || QFile::remove(path);
}

namespace {

QString FreeCorruptName(const QString& path)
{
    QString target = path + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".corrupt.%1").arg(n);
    return target;
}

} // namespace

std::optional<QString> KeepAsCorrupt(const QString& path)
{
    const QString target = FreeCorruptName(path);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

std::optional<QString> KeepCopyAsCorrupt(const QString& path, const QByteArray& bytes)
{
    const QString target = FreeCorruptName(path);
    if (!WriteAtomically(target, bytes))
        return std::nullopt;
    return target;
}

} // namespace Files
