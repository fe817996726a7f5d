#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveFailures.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSettings>

#include <memory>

namespace {

// The values of the preference file, held in memory between saves.
struct Store {
    QString path;
    QMap<QString, QString> values;
    // The file is there but could not be read: it is never replaced this run.
    bool unreadable = false;
};

std::unique_ptr<Store>& OpenStore()
{
    static std::unique_ptr<Store> store;
    return store;
}

// QSettings caches each file it has read or written by name, trusting size and
// modification time (to the millisecond) to tell a change. The store writes the
// file itself, so it keeps what it last wrote to each file and reads drafts
// under names never used before in the run.
struct Written {
    QByteArray text;
    QMap<QString, QString> values;
};

QHash<QString, Written>& LastWritten()
{
    static QHash<QString, Written> written;
    return written;
}

QString FreshName(const QString& path, const char* kind)
{
    static int uses = 0;
    return path + QStringLiteral(".%1%2").arg(QLatin1String(kind)).arg(++uses);
}

std::optional<QByteArray> WriteDraft(const Store& store, QString* error);

void ReadFile(Store& store)
{
    if (!QFileInfo::exists(store.path))
        return;
    QString error;
    const std::optional<QByteArray> bytes = Files::Read(store.path, &error);
    if (!bytes) {
        store.unreadable = true;
        Log::Error(u"Preferences cannot be read from {0}: {1}; the file is left as it is and preferences live in "
                   u"memory this run",
            store.path, error);
        return;
    }
    const auto written = LastWritten().constFind(store.path);
    if (written != LastWritten().cend() && written->text == *bytes) {
        store.values = written->values;
        return;
    }
    const QSettings file(store.path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        store.values.insert(key, file.value(key).toString());
    if (bytes->isEmpty())
        return;
    // A file this store wrote reads back to the same text; any other (damaged,
    // cut short, edited by hand) goes aside before the next save rewrites it.
    // Where no draft can be written, no save can replace the file either.
    QString draftError;
    const std::optional<QByteArray> draft = WriteDraft(store, &draftError);
    if (file.status() != QSettings::FormatError && (!draft || *draft == *bytes))
        return;
    const std::optional<QString> kept = Files::KeepCopyAsCorrupt(store.path, *bytes);
    Log::Error(u"Preferences in {0} are damaged; what reads is kept, the file as it was is kept as {1}", store.path,
        kept ? QFileInfo(*kept).fileName() : QStringLiteral("nothing: it cannot be copied"));
}

Store& Current()
{
    auto& store = OpenStore();
    if (!store) {
        store = std::make_unique<Store>();
        store->path = DataPaths::DataPath(QStringLiteral("preferences.ini"));
        ReadFile(*store);
    }
    return *store;
}

// Whether the INI text holds exactly `values`.
bool HoldsExactly(const QString& path, const QByteArray& text, const QMap<QString, QString>& values)
{
    const QString checkPath = FreshName(path, "check");
    bool same = Files::WriteAtomically(checkPath, text);
    if (same) {
        const QSettings check(checkPath, QSettings::IniFormat);
        same = check.status() == QSettings::NoError && check.allKeys().size() == values.size();
        for (auto it = values.begin(); same && it != values.end(); ++it)
            same = check.contains(it.key()) && check.value(it.key()).toString() == it.value();
    }
    Files::Remove(checkPath);
    return same;
}

// QSettings replaces its file through QSaveFile, whose commit in Qt 6.4 keeps a
// write that a full disk cut short. So it writes a draft beside the file, the
// draft is read back and compared, and only a complete one replaces the file
// (atomically, with every write checked). Returns the text, or why not.
std::optional<QByteArray> WriteDraft(const Store& store, QString* error)
{
    // QSettings writes no file for no values; theirs is the empty text.
    if (store.values.isEmpty())
        return QByteArray();
    const QString draftPath = FreshName(store.path, "draft");
    {
        QSettings draft(draftPath, QSettings::IniFormat);
        for (auto it = store.values.begin(); it != store.values.end(); ++it)
            draft.setValue(it.key(), it.value());
        draft.sync();
        if (draft.status() != QSettings::NoError)
            *error = QStringLiteral("the draft cannot be written");
    }
    std::optional<QByteArray> text;
    if (error->isEmpty())
        text = Files::Read(draftPath, error);
    Files::Remove(draftPath);
    if (text && !HoldsExactly(store.path, *text, store.values)) {
        *error = QStringLiteral("the draft was cut short");
        text.reset();
    }
    return text;
}

} // namespace

bool Preferences::HasKey(const QString& key)
{
    return Current().values.contains(key);
}

QString Preferences::GetString(const QString& key, const QString& fallback)
{
    return Current().values.value(key, fallback);
}

void Preferences::SetString(const QString& key, const QString& value)
{
    Current().values.insert(key, value);
}

int Preferences::GetInt(const QString& key, int fallback)
{
    const Store& store = Current();
    const auto it = store.values.find(key);
    return it == store.values.end() ? fallback : it->toInt();
}

void Preferences::SetInt(const QString& key, int value)
{
    Current().values.insert(key, QString::number(value));
}

void Preferences::DeleteKey(const QString& key)
{
    Current().values.remove(key);
}

bool Preferences::Save()
{
    const Store& store = Current();
    if (store.unreadable) {
        Log::Error(
            u"Preferences cannot be saved to {0}: the file could not be read, so it is kept as it is", store.path);
        SaveFailures::Report(store.path, QStringLiteral("the file could not be read"));
        return false;
    }
    QString error;
    const std::optional<QByteArray> text = WriteDraft(store, &error);
    if (!text)
        SaveFailures::Report(store.path, error);
    if (text && Files::WriteAtomically(store.path, *text, &error)) {
        LastWritten().insert(store.path, Written{*text, store.values});
        return true;
    }
    Log::Error(u"Preferences cannot be saved to {0}: {1}", store.path, error);
    return false;
}

void Preferences::Reopen()
{
    OpenStore().reset();
}
