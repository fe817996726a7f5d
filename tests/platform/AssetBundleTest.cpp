/*
 * Checks loading asset bundles from memory, using the shipped music and small bundles packed
 * during the test. BundleMaker writes source files to a temporary folder, runs the packing script
 * on them and returns the bundle's path; the tests read those bytes, load them and open the
 * contents through the paths the bundle gives out. The cases cover listing and reading,
 * independence from the caller's buffer, refusal of damaged bytes and two bundles mounted
 * together. Packing needs python3 and the source checkout at run time.
 */
#include "platform/bundle/AssetBundle.h"
#include "platform/storage/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Gives an empty array both for a file that can't be opened and for one with no contents, so where
// that difference matters the tests check existence separately.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Bundles made by the repository's own packing tool, in a temporary folder.
class BundleMaker {
public:
    // Writes each (name, contents) file and packs them all into `bundleName`; empty on failure.
    QString Pack(const QString& bundleName, const std::vector<std::pair<QString, QByteArray>>& files)
    {
        // A folder per bundle name, so two bundles can hold files of the same name without
        // overwriting each other's sources.
        const QString sources = folder_.filePath(bundleName + QStringLiteral(".files"));
        QDir().mkpath(sources);
        QStringList arguments{Tool(), QStringLiteral("-o"), folder_.filePath(bundleName)};
        for (const auto& [name, contents] : files) {
            // Declared inside the loop so that it is closed, and its contents flushed, before the
            // tool reads it.
            QFile file(QDir(sources).filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
                return QString();
            arguments << file.fileName();
        }
        QProcess tool;
        tool.start(QStringLiteral("python3"), arguments);
        // The wait also fails when python3 can't be started. A crash and a non-zero exit code are
        // checked apart, since a process can finish in either way.
        if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            // Records the failure but does not leave the function, hence the empty path returned
            // for the caller to check.
            ADD_FAILURE() << "pack_bundle failed: " << tool.readAllStandardError().toStdString();
            return QString();
        }
        return folder_.filePath(bundleName);
    }

    // Null when packing or loading fails. The bundle is built from bytes read into memory and not
    // from the path.
    std::shared_ptr<AssetBundle> Load(
        const QString& bundleName, const std::vector<std::pair<QString, QByteArray>>& files)
    {
        const QString path = Pack(bundleName, files);
        return path.isEmpty() ? nullptr : AssetBundle::LoadFromMemory(ReadFile(path));
    }

private:
    // tools/pack_bundle.py of the checkout this test was built from.
    static QString Tool()
    {
        // This is the folder tests/platform, so two steps up reach the checkout's root. It relies
        // on __FILE__ still naming an existing place when the test runs.
        const QDir tests = QFileInfo(QStringLiteral(__FILE__)).dir();
        return QDir::cleanPath(tests.filePath(QStringLiteral("../../tools/pack_bundle.py")));
    }

    // Deleted with its contents when the maker goes, so paths from Pack are good only during the
    // maker's life.
    QTemporaryDir folder_;
};

} // namespace

TEST(AssetBundleTest, ShippedMusicBundlesEachHoldOneReadableTrack)
{
    for (const char* track : {"track_01", "track_02", "game_complete"}) {
        SCOPED_TRACE(track);
        const QString id = QString::fromUtf8(track);
        const QByteArray bytes
            = ReadFile(QDir(DataPaths::ContentFolder()).filePath(QStringLiteral("Music/%1.bundle").arg(id)));
        ASSERT_FALSE(bytes.isEmpty());

        const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(bytes);
        ASSERT_NE(bundle, nullptr);
        ASSERT_EQ(bundle->AllAssetNames(), QStringList{id + QStringLiteral(".wav")});

        const QByteArray wav = ReadFile(bundle->AssetPath(bundle->AllAssetNames().front()));
        // A plain WAV header takes 44 bytes. Requiring more shows that there is sound data and
        // keeps the fixed offsets below inside the array.
        ASSERT_GT(wav.size(), 44);
        EXPECT_TRUE(wav.startsWith("RIFF"));
        EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
        const auto* header = reinterpret_cast<const uchar*>(wav.constData());
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 24), 22050u);
    }
}

TEST(AssetBundleTest, PackedFilesAreListedSortedAndReadFromTheBundleAlone)
{
    BundleMaker maker;
    const QString path = maker.Pack(QStringLiteral("mixed.bundle"),
        {{QStringLiteral("b.txt"), "second"}, {QStringLiteral("a.txt"), "first"},
            {QStringLiteral("Z.bin"), QByteArray(5000, 'z')}, {QStringLiteral("empty.dat"), QByteArray()}});
    ASSERT_FALSE(path.isEmpty());

    std::shared_ptr<AssetBundle> bundle;
    {
        // The bundle keeps what it needs: the caller's bytes may go at once.
        QByteArray bytes = ReadFile(path);
        // fromRawData does not copy, so the loader sees the caller's own buffer. That buffer is
        // then zeroed and freed, and a bundle still pointing into it would fail the reads below.
        bundle = AssetBundle::LoadFromMemory(QByteArray::fromRawData(bytes.constData(), bytes.size()));
        bytes.fill('\0');
    }
    ASSERT_NE(bundle, nullptr);
    const QStringList names = bundle->AllAssetNames();
    // The order is case-sensitive: 'Z' (0x5A) comes before 'a' (0x61), whatever order the files
    // were packed in.
    EXPECT_EQ(names,
        (QStringList{
            QStringLiteral("Z.bin"), QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("empty.dat")}));
    EXPECT_EQ(ReadFile(bundle->AssetPath(QStringLiteral("a.txt"))), QByteArray("first"));
    EXPECT_EQ(ReadFile(bundle->AssetPath(QStringLiteral("b.txt"))), QByteArray("second"));
    EXPECT_EQ(ReadFile(bundle->AssetPath(QStringLiteral("Z.bin"))), QByteArray(5000, 'z'));
    EXPECT_TRUE(QFile::exists(bundle->AssetPath(QStringLiteral("empty.dat"))));
    EXPECT_TRUE(bundle->AssetPath(QStringLiteral("missing.txt")).isEmpty());
}

TEST(AssetBundleTest, BytesThatAreNoWholeBundleGiveNothing)
{
    BundleMaker maker;
    const QString path = maker.Pack(QStringLiteral("good.bundle"), {{QStringLiteral("a.txt"), QByteArray(300, 'a')}});
    ASSERT_FALSE(path.isEmpty());
    const QByteArray good = ReadFile(path);
    // The untouched bytes must load, so that each refusal below is down to the damage done.
    ASSERT_NE(AssetBundle::LoadFromMemory(good), nullptr);

    // The copies share their data until written to; changing a byte detaches that copy and leaves
    // `good` as it was.
    QByteArray wrongVersion = good;
    wrongVersion[7] = 9;
    QByteArray treeOutside = good;
    // The first byte of a big-endian number is its highest, so 0x7f makes the offset at least
    // 0x7f000000, far beyond this small bundle.
    treeOutside[8] = char(0x7f);
    QByteArray sizeTooLarge = good;
    // The header holds the start of the file data at byte 12. The entry there begins with its
    // size, whose highest byte is raised in the same way.
    const int dataOffset = int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(good.constData()) + 12));
    sizeTooLarge[dataOffset] = char(0x7f);

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("this is not a bundle at all")},
        {"a sound file",
            ReadFile(QDir(DataPaths::ContentFolder()).filePath(QStringLiteral("Sounds/button_click.wav")))},
        {"header only", good.left(20)},
        {"cut in half", good.left(good.size() / 2)},
        {"last byte missing", good.chopped(1)},
        {"unknown format version", wrongVersion},
        {"tree past the end", treeOutside},
        {"file larger than the bundle", sizeTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes), nullptr);
    }
}

TEST(AssetBundleTest, BundlesWithTheSameNamesLiveSideBySide)
{
    BundleMaker maker;
    // Not const, unlike the second, because it is released below while the other stays mounted.
    std::shared_ptr<AssetBundle> first = maker.Load(QStringLiteral("first.bundle"), {{QStringLiteral("a.txt"), "one"}});
    const std::shared_ptr<AssetBundle> second
        = maker.Load(QStringLiteral("second.bundle"), {{QStringLiteral("a.txt"), "two"}});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    const QString firstPath = first->AssetPath(QStringLiteral("a.txt"));
    const QString secondPath = second->AssetPath(QStringLiteral("a.txt"));
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(ReadFile(firstPath), QByteArray("one"));
    EXPECT_EQ(ReadFile(secondPath), QByteArray("two"));

    // Letting one go unmounts it and leaves the other readable.
    first.reset();
    EXPECT_FALSE(QFile::exists(firstPath));
    EXPECT_EQ(ReadFile(secondPath), QByteArray("two"));
}
