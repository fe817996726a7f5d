/*
 * Exercises atomic file writes, the setting aside of corrupt files, the preference store and the
 * choice of data folder, all against real files under the fixture's data folder. Failures are
 * provoked with a file size limit, mode bits, or a file or folder in the wrong place; the tests
 * then compare the old bytes and, through a failure log, the reported paths. Preferences hold
 * their values in memory, so a test has to reopen the store before a read proves anything about
 * the disk. Mode bits are put back before contents are compared.
 */
#include "support/FileSizeLimit.h"
#include "support/GameTest.h"
#include "support/NoPermissionOverride.h"

#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class StorageTest : public GameTest {
protected:
    QString Path(const QString& relative) const { return QDir(DataFolder()).filePath(relative); }

    // Gives a marker text instead of no bytes when the file cannot be opened, so a missing file is
    // never mistaken for an empty one.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Writes with plain QFile so that the set-up does not lean on the code being tested. The
    // ASSERT needs a void function and, on failure, leaves only this helper: the calling test runs
    // on.
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every file and folder in `folder`, hidden ones included (a left-over temporary file shows).
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Collects what the storage layer reports as not saved.
class FailureLog {
public:
    FailureLog()
    {
        // With no receiver object given, Qt calls the lambda directly during the emit. The path is
        // therefore in the list by the time the failing call returns, and no event loop has to run
        // first.
        connection_ = QObject::connect(&SaveFailures::Instance(), &SaveFailures::failed,
            [this](const QString& path, const QString&) { paths << path; });
    }
    // The lambda holds `this` and nothing else would cut the connection, so a later failure would
    // write into a dead list without this.
    ~FailureLog() { QObject::disconnect(connection_); }
    QStringList paths;

private:
    QMetaObject::Connection connection_;
};

TEST_F(StorageTest, ShortWriteKeepsTheOldFileAndIsReported)
{
    const QString path = Path(u"Data/Jigsaw_JigsawData.json"_s);
    ASSERT_TRUE(Files::WriteAtomically(path, "old progress"));
    FailureLog failures;

    QString error;
    {
        // 10,000 bytes under a 4 KiB limit: the flush is cut short after 4,096.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(Files::WriteAtomically(path, QByteArray(10000, 'x'), &error));
        // A write that fits still goes through.
        EXPECT_TRUE(Files::WriteAtomically(Path(u"Data/small.json"_s), "small"));
    }

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Content(path), "old progress");
    EXPECT_EQ(Content(Path(u"Data/small.json"_s)), "small");
    // The exact listing also shows that the interrupted write left no partial or temporary file
    // beside the two real ones.
    EXPECT_EQ(Entries(Path(u"Data"_s)), (QStringList{u"Jigsaw_JigsawData.json"_s, u"small.json"_s}));
    // One entry: the write that fitted under the limit is not reported.
    EXPECT_EQ(failures.paths, QStringList{path});
}

// Tries three causes in turn: a parent that is a regular file, a folder standing at the target
// path, and a folder that allows no new entries. All three must reach the failure log, not just
// return false.
TEST_F(StorageTest, FailedWritesOfEveryKindAreReported)
{
    FailureLog failures;
    const QString blocker = Path(u"blocker"_s);
    Put(blocker, "keep me");
    EXPECT_FALSE(Files::WriteAtomically(blocker + u"/Data/record.json"_s, "new"));
    const QString folder = Path(u"taken.json"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(Files::WriteAtomically(folder, "new"));
    const QString readOnly = Path(u"ReadOnly"_s);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    Put(readOnly + u"/record.json"_s, "old");
    // Mode 0555 lets the folder be read and entered but not changed. The mode of record.json is
    // left alone, so it is the folder that refuses the replacement.
    ASSERT_EQ(chmod(readOnly.toLocal8Bit().constData(), 0555), 0);
    {
        // Root passes over mode bits, so the call has to run under ordinary permission rules for
        // the failure to appear.
        NoPermissionOverride asAnyPlayer;
        EXPECT_FALSE(Files::WriteAtomically(readOnly + u"/record.json"_s, "new"));
    }
    // Until the folder is writable again its entries cannot be deleted, which would get in the way
    // of any cleanup.
    chmod(readOnly.toLocal8Bit().constData(), 0755);

    // The list compares order and count too: each failed write is reported once, as it happens.
    EXPECT_EQ(failures.paths, (QStringList{blocker + u"/Data/record.json"_s, folder, readOnly + u"/record.json"_s}));
    EXPECT_EQ(Content(readOnly + u"/record.json"_s), "old");
}

TEST_F(StorageTest, PreferencesOnAFullDiskKeepTheSavedValues)
{
    Preferences::SetString(u"Meridian.GDPRData"_s, u"earned"_s);
    ASSERT_TRUE(Preferences::Save());
    const QByteArray saved = Content(Path(u"preferences.ini"_s));
    FailureLog failures;

    Preferences::SetString(u"Meridian.GDPRData"_s, u"changed"_s);
    // These 10,000 characters alone take the file past the 4,096 byte limit. The small change
    // above must then fail with them, because the file is replaced as a whole or not at all.
    Preferences::SetString(u"Big"_s, QString(10000, u'x'));
    {
        FileSizeLimit limit(4096);
        LogCapture log;
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log.Texts(LogLevel::Error).join(u'\n').contains(u"cannot be saved"_s))
            << log.Texts().join(u'\n').toStdString();
        // The values live on in memory.
        EXPECT_EQ(Preferences::GetString(u"Meridian.GDPRData"_s), u"changed"_s);
        // Reopened while the limit still holds, so a write attempted as the store closes would
        // fail as well and could not bring the changed values to disk.
        Preferences::Reopen();
    }

    // Checks only that a failure was reported, not how many times.
    EXPECT_FALSE(failures.paths.isEmpty());
    EXPECT_EQ(Content(Path(u"preferences.ini"_s)), saved);
    EXPECT_EQ(Entries(DataFolder()), QStringList{u"preferences.ini"_s});
    // The store now reads the file again, so the unsaved "changed" gives way to the last value
    // that was saved.
    EXPECT_EQ(Preferences::GetString(u"Meridian.GDPRData"_s), u"earned"_s);
    EXPECT_FALSE(Preferences::HasKey(u"Big"_s));
}

TEST_F(StorageTest, UnreadablePreferenceFileIsNeverReplaced)
{
    const QString file = Path(u"preferences.ini"_s);
    Preferences::SetString(u"Meridian.GDPRData"_s, u"earned"_s);
    ASSERT_TRUE(Preferences::Save());
    const QByteArray saved = Content(file);
    // Drops the loaded values before the file is locked. Otherwise the next lookup could be
    // answered from memory and never meet the unreadable file.
    Preferences::Reopen();
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0), 0);
    FailureLog failures;
    {
        NoPermissionOverride asAnyPlayer;
        LogCapture log;
        // The first lookup after reopening is what makes the store read the file. The key is in
        // there, but an unreadable file answers like one without it, and the error is logged.
        EXPECT_FALSE(Preferences::HasKey(u"Meridian.GDPRData"_s));
        EXPECT_TRUE(log.Texts(LogLevel::Error).join(u'\n').contains(u"cannot be read"_s))
            << log.Texts().join(u'\n').toStdString();

        // The run goes on in memory; no save replaces the file it could not read.
        Preferences::SetString(u"Volume"_s, u"3"_s);
        EXPECT_FALSE(Preferences::Save());
        EXPECT_EQ(Preferences::GetString(u"Volume"_s), u"3"_s);
        // Drops the in-memory Volume while the file is still locked; the read after the mode is
        // restored then starts from a fresh store.
        Preferences::Reopen();
    }
    chmod(file.toLocal8Bit().constData(), 0644);

    // The failed load, the refused save and the reopening together give a single report.
    EXPECT_EQ(failures.paths, QStringList{file});
    EXPECT_EQ(Content(file), saved);
    EXPECT_EQ(Preferences::GetString(u"Meridian.GDPRData"_s), u"earned"_s);
}

TEST_F(StorageTest, WriteAtomicallyCreatesFoldersAndReplacesTheFile)
{
    const QString path = Path(u"Data/Saves/deep/Jigsaw_JigsawData.json"_s);
    QString error;
    ASSERT_TRUE(Files::WriteAtomically(path, R"({"a":1,"long":"first version"})", &error)) << error.toStdString();
    EXPECT_EQ(Content(path), R"({"a":1,"long":"first version"})");

    // A shorter text replaces the whole file, and no temporary file is left behind.
    ASSERT_TRUE(Files::WriteAtomically(path, "{}", &error)) << error.toStdString();
    EXPECT_EQ(Content(path), "{}");
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"Jigsaw_JigsawData.json"_s});

    // Writing no bytes is a valid save that leaves an empty file, not an error or a removal.
    ASSERT_TRUE(Files::WriteAtomically(path, QByteArray(), &error));
    EXPECT_EQ(Content(path), QByteArray());

    // Read returns an optional: an empty file gives a value without bytes, while the missing file
    // further down gives no value and fills the error.
    EXPECT_EQ(Files::Read(path), QByteArray());
    EXPECT_TRUE(Files::Exists(path));
    // Exists answers for files only, so the folder gives false although it is there.
    EXPECT_FALSE(Files::Exists(QFileInfo(path).path()));
    EXPECT_TRUE(Files::Remove(path));
    EXPECT_FALSE(Files::Exists(path));
    // Removing a file that is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(Files::Remove(path));
    EXPECT_FALSE(Files::Read(path, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(StorageTest, WriteAtomicallyFailsWhenTheFolderCannotBeMade)
{
    // A regular file where a folder should be stops even root.
    const QString blocker = Path(u"blocker"_s);
    Put(blocker, "keep me");
    const QString path = blocker + u"/Data/record.json"_s;

    QString error;
    EXPECT_FALSE(Files::WriteAtomically(path, "new", &error));
    // The message names the folder that could not be made, not the file that was asked for.
    EXPECT_EQ(error, u"cannot create the folder "_s + blocker + u"/Data"_s);
    EXPECT_EQ(Content(blocker), "keep me");
    EXPECT_FALSE(QFileInfo::exists(path));

    // Failing without an error pointer is allowed.
    EXPECT_FALSE(Files::WriteAtomically(path, "new"));

    // A folder in the file's place is not replaced either.
    const QString folder = Path(u"Data/taken.json"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    Put(folder + u"/inside"_s, "inside");
    // The text from the first failure would otherwise satisfy the check that this one sets an
    // error.
    error.clear();
    EXPECT_FALSE(Files::WriteAtomically(folder, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Content(folder + u"/inside"_s), "inside");
}

TEST_F(StorageTest, KeepAsCorruptNeverOverwritesAnEarlierCopy)
{
    const QString path = Path(u"Data/save.json"_s);
    ASSERT_TRUE(Files::WriteAtomically(path, "first"));
    // The file is moved, not copied: its old path is free afterwards, which is why the next write
    // can use it. The names run .corrupt, .corrupt.1, .corrupt.2, taking the first that is not in
    // use.
    EXPECT_EQ(Files::KeepAsCorrupt(path), std::optional(path + u".corrupt"_s));
    EXPECT_FALSE(QFileInfo::exists(path));

    ASSERT_TRUE(Files::WriteAtomically(path, "second"));
    EXPECT_EQ(Files::KeepAsCorrupt(path), std::optional(path + u".corrupt.1"_s));
    ASSERT_TRUE(Files::WriteAtomically(path, "third"));
    EXPECT_EQ(Files::KeepAsCorrupt(path), std::optional(path + u".corrupt.2"_s));

    EXPECT_EQ(Content(path + u".corrupt"_s), "first");
    EXPECT_EQ(Content(path + u".corrupt.1"_s), "second");
    EXPECT_EQ(Content(path + u".corrupt.2"_s), "third");

    // Nothing to set aside.
    EXPECT_EQ(Files::KeepAsCorrupt(path), std::nullopt);
    EXPECT_EQ(Content(path + u".corrupt.2"_s), "third");
    EXPECT_FALSE(QFileInfo::exists(path + u".corrupt.3"_s));
}

TEST_F(StorageTest, PreferencesSaveWritesTheFileAReopenedStoreReads)
{
    // The quotes, commas, semicolon and equals sign have a meaning of their own in an INI file, so
    // this text comes back whole only if it is escaped on writing and unescaped on reading.
    const QString json = uR"({"accepted":true,"list":[1,2],"text":"a, b; c = d","name":"GDPRData","hideFlags":0})"_s;
    EXPECT_FALSE(Preferences::HasKey(u"Meridian.GDPRData"_s));
    EXPECT_EQ(Preferences::GetString(u"Meridian.GDPRData"_s, u"fallback"_s), u"fallback"_s);
    EXPECT_EQ(Preferences::GetInt(u"Volume"_s, -1), -1);

    Preferences::SetString(u"Meridian.GDPRData"_s, json);
    Preferences::SetString(u"Empty"_s, u""_s);
    Preferences::SetInt(u"Volume"_s, 42);
    Preferences::SetString(u"Gone"_s, u"soon"_s);
    Preferences::DeleteKey(u"Gone"_s);
    EXPECT_TRUE(Preferences::HasKey(u"Volume"_s));
    EXPECT_FALSE(Preferences::HasKey(u"Gone"_s));

    // Capturing starts after the changes, so the check covers what Save itself logs.
    LogCapture log;
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(log.Texts().isEmpty());

    // On disk at once, readable by anyone opening the file.
    const QString file = Path(u"preferences.ini"_s);
    ASSERT_TRUE(QFileInfo(file).isFile());
    {
        // Kept in its own block so that this second view of the file is closed before the store is
        // reopened.
        QSettings onDisk(file, QSettings::IniFormat);
        EXPECT_EQ(onDisk.value(u"Meridian.GDPRData"_s).toString(), json);
        EXPECT_EQ(onDisk.value(u"Volume"_s).toInt(), 42);
    }

    Preferences::Reopen();
    EXPECT_EQ(Preferences::GetString(u"Meridian.GDPRData"_s), json);
    EXPECT_EQ(Preferences::GetInt(u"Volume"_s), 42);
    EXPECT_TRUE(Preferences::HasKey(u"Empty"_s));
    EXPECT_EQ(Preferences::GetString(u"Empty"_s, u"fallback"_s), u""_s);
    EXPECT_FALSE(Preferences::HasKey(u"Gone"_s));

    // A deletion has to be saved like a change; reopening then shows that the key left the file
    // and not just the memory.
    Preferences::DeleteKey(u"Volume"_s);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reopen();
    EXPECT_FALSE(Preferences::HasKey(u"Volume"_s));
    EXPECT_TRUE(Preferences::HasKey(u"Meridian.GDPRData"_s));
}

TEST_F(StorageTest, PreferencesFollowTheDataFolder)
{
    Preferences::SetInt(u"Volume"_s, 7);
    ASSERT_TRUE(Preferences::Save());

    const QString other = Path(u"other"_s);
    ASSERT_TRUE(QDir().mkpath(other));
    // No Reopen is called here: the store must notice the new folder by itself and stop answering
    // from the old file.
    DataPaths::SetDataFolder(other);
    EXPECT_FALSE(Preferences::HasKey(u"Volume"_s));
    Preferences::SetInt(u"Volume"_s, 8);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(QFileInfo(QDir(other).filePath(u"preferences.ini"_s)).isFile());

    // Each folder keeps its own file, so going back gives 7 and not the 8 saved in the other one.
    DataPaths::SetDataFolder(DataFolder());
    EXPECT_EQ(Preferences::GetInt(u"Volume"_s), 7);
}

TEST_F(StorageTest, DataFolderSettingWinsOverTheEnvironmentWhichWinsOverTheDefault)
{
    const QByteArray saved = qgetenv(DataPaths::kDataDirVariable);
    const bool hadVariable = qEnvironmentVariableIsSet(DataPaths::kDataDirVariable);
    // The environment belongs to the whole process, so it is put back in a destructor, which also
    // runs when an ASSERT leaves the test early. `had` is kept apart from the value because a
    // variable set to nothing is not the same as one that is unset.
    struct Restore {
        QString folder;
        QByteArray value;
        bool had;
        ~Restore()
        {
            if (had)
                qputenv(DataPaths::kDataDirVariable, value);
            else
                qunsetenv(DataPaths::kDataDirVariable);
            DataPaths::SetDataFolder(folder);
        }
    } restore{DataFolder(), saved, hadVariable};

    const QString fromEnvironment = Path(u"env"_s);
    qputenv(DataPaths::kDataDirVariable, fromEnvironment.toUtf8());
    // The qualified call is the choice under test; the bare DataFolder() is the fixture's own
    // folder, which is still set explicitly and so beats the variable.
    EXPECT_EQ(DataPaths::DataFolder(), DataFolder());

    // A null path withdraws the explicit setting, which lets the variable decide.
    DataPaths::SetDataFolder(QString());
    EXPECT_EQ(DataPaths::DataFolder(), fromEnvironment);
    EXPECT_EQ(
        DataPaths::DataPath(u"Data/Meridian_SoundData.json"_s), fromEnvironment + u"/Data/Meridian_SoundData.json"_s);

    // Preferences open in the folder the environment names.
    Preferences::SetInt(u"Volume"_s, 3);
    ASSERT_TRUE(Preferences::Save());
    // The test never made this folder, so the store must have created it on the way to saving.
    EXPECT_TRUE(QFileInfo(fromEnvironment + u"/preferences.ini"_s).isFile());

    // An empty variable counts as none. From here on only paths are compared, and the test saves
    // nothing into the default folder.
    qputenv(DataPaths::kDataDirVariable, QByteArray());
    EXPECT_EQ(DataPaths::DataFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    qunsetenv(DataPaths::kDataDirVariable);
    EXPECT_EQ(DataPaths::DataFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    DataPaths::SetDataFolder(fromEnvironment + u"/set"_s);
    EXPECT_EQ(DataPaths::DataFolder(), fromEnvironment + u"/set"_s);
}

} // namespace
