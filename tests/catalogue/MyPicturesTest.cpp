/*
 * Checks how a player's picture file becomes a puzzle, is refused, or is deleted again, and what
 * that leaves on disk, in the records and in the catalogue. The tests make their files in a
 * temporary folder and hand them to MyPictures::Add, directly or by a drop on the screen, then
 * read the outcome back from the download folder, MyPicturesData and Catalogue. Tables of cases
 * carry functions that make the file while the test runs. A picture's number ties its parts
 * together: number 1 is MyPictures/1.jpg, its _icon file, puzzle id MyPictures_1 and the entry 1
 * in the record.
 */
#include "catalogue/CatalogueScreens.h"
#include "support/FileSizeLimit.h"
#include "support/NoPermissionOverride.h"
#include "support/PictureFiles.h"

#include "catalogue/category/PuzzleItemView.h"
#include "catalogue/config/Catalogue.h"
#include "catalogue/config/CategoryConfig.h"
#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/config/MyPicturesData.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/photos/MyPictures.h"
#include "catalogue/photos/MyPicturesView.h"
#include "catalogue/widgets/ListRowItem.h"
#include "jigsaw/config/PatternsConfig.h"
#include "platform/scene/Transform.h"
#include "services/dialogs/MessageDialog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

const QString kMessageDialog = QString::fromUtf8(MessageDialog::kViewName);

// Compares channel by channel with some slack, since JPEG storage and scaling shift colours a
// little. (210, 40, 35) still passes for (220, 30, 30), while a blue of (40, 90, 200) misses it by
// 180 in red alone.
bool Near(QColor shown, QColor expected, int tolerance = 24)
{
    return std::abs(shown.red() - expected.red()) <= tolerance
        && std::abs(shown.green() - expected.green()) <= tolerance
        && std::abs(shown.blue() - expected.blue()) <= tolerance;
}

// Gives the #rrggbb form for failure messages: (40, 90, 200) reads as #285ac8.
std::string Describe(QColor colour)
{
    return colour.name().toStdString();
}

// The shipped game with its own records, and a folder of the player's picture files.
class MyPicturesTest : public CatalogueScreenTest {
protected:
    void SetUp() override
    {
        CatalogueScreenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(files_.isValid());
    }

public:
    // A picture file on the player's device.
    QString File(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(files_.path()).filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    // Public, as File is, because the functions in the case tables call them from outside the
    // class.
    QString FolderPath() const { return files_.path(); }

protected:
    QString PictureFolder() const { return DataFolder() + QStringLiteral("/DownloadContent/MyPictures"); }
    // A folder that does not exist lists as empty, so "nothing written" also holds before the
    // first picture has created it.
    QStringList PicturesWritten() const { return QDir(PictureFolder()).entryList(QDir::Files); }
    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Games_MyPicturesData.json"); }
    // A missing or unreadable file gives a null image of size 0 x 0, which then fails the size
    // checks.
    static QImage Stored(const QString& uri) { return QImage(AssetLocation::GetDownloadedUri(uri)); }

    static const CategoryConfig& Mine(const std::vector<std::shared_ptr<CategoryConfig>>& categories)
    {
        // The player's category is the last one listed, so the list must not be empty. The
        // reference is good while something holds the category's shared pointer; calls that pass a
        // temporary list must finish with it in the same expression.
        return *categories.back();
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir files_;
};

// The file is given as a function of the fixture, because the folder it goes into exists only
// while a test runs. It returns the path to add.
struct RefusedPicture {
    const char* name;
    std::function<QString(MyPicturesTest&)> file;
    const char* message;
};

class RefusedPictureTest : public MyPicturesTest, public testing::WithParamInterface<RefusedPicture> {};

// Each gets its message, and nothing is written: no file, no record, no change to the catalogue.
TEST_P(RefusedPictureTest, IsRefusedWithItsMessageAndChangesNothing)
{
    // The state is taken before the file is made and added, so whatever Add leaves behind shows up
    // as a difference.
    const QByteArray recordBefore = ReadAll(RecordFile());
    const auto before = Catalogue::Categories();
    const QString path = GetParam().file(*this);

    const MyPictures::Added added = MyPictures::Add(path);

    EXPECT_FALSE(added.Ok());
    EXPECT_EQ(added.refusal.toStdString(), GetParam().message);
    EXPECT_TRUE(PicturesWritten().isEmpty()) << PicturesWritten().join(u' ').toStdString();
    // The record is checked both on disk, byte for byte, and in memory on the next line; a refusal
    // that touched one of them alone would still be noticed.
    EXPECT_EQ(ReadAll(RecordFile()), recordBefore);
    EXPECT_TRUE(MyPicturesData::Current()->pictures.empty());
    const auto after = Catalogue::Categories();
    // The player's category stays listed while it has no pictures, so the number of categories
    // must not change.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Mine(after).name, QStringLiteral("My pictures"));
    EXPECT_EQ(Mine(after).NumberPuzzles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPictureTest,
    testing::Values(RefusedPicture{"NotAPicture",
                        [](MyPicturesTest& test) {
                            // Text under a .jpg name: the content decides, not the ending.
                            return test.File(QStringLiteral("notes.jpg"), "Shopping: apples, pears, bread.\n");
                        },
                        "This file is not a picture."},
        RefusedPicture{"TruncatedJpeg",
            [](MyPicturesTest& test) {
                const QByteArray whole
                    = PictureFiles::Jpeg(PictureFiles::Marked({800, 600}, Qt::darkGreen, Qt::red, {0, 0, 90, 90}));
                // The first half keeps the JPEG header, so the file is still recognised as a
                // picture and fails on decoding. That sets this case apart from the one above.
                return test.File(QStringLiteral("cut.jpg"), whole.left(whole.size() / 2));
            },
            "This picture is damaged and cannot be read."},
        RefusedPicture{"ShortSideUnder256",
            [](MyPicturesTest& test) {
                // One pixel below the limit on the short side, with a long side well above it, so
                // it is the shorter side that counts.
                QImage narrow(900, 255, QImage::Format_RGB32);
                narrow.fill(Qt::blue);
                return test.File(QStringLiteral("strip.png"), PictureFiles::Png(narrow));
            },
            "This picture is too small: its shorter side needs at least 256 pixels."},
        RefusedPicture{"Over50Megapixels",
            [](MyPicturesTest& test) {
                // Only a header: decoding it would fail as damaged, so its size alone refuses it.
                return test.File(QStringLiteral("huge.bmp"), PictureFiles::BmpHeaderOnly(8200, 6150));
            },
            "This picture is too large: it may have at most 50 megapixels."},
        RefusedPicture{"MissingFile",
            [](MyPicturesTest& test) { return test.FolderPath() + QStringLiteral("/gone.jpg"); },
            "This file cannot be opened."},
        RefusedPicture{
            "AFolder", [](MyPicturesTest& test) { return test.FolderPath(); }, "This file cannot be opened."},
        RefusedPicture{"EmptyPath", [](MyPicturesTest&) { return QString(); }, "This file cannot be opened."}),
    [](const testing::TestParamInfo<RefusedPicture>& info) { return std::string(info.param.name); });

// The bytes come from a function, so the pictures are drawn when the test runs and not while the
// table is being set up. The corners are those of the stored square, after turning, cutting and
// scaling.
struct AcceptedPicture {
    const char* name;
    std::function<QByteArray()> bytes;
    // The colour expected at the stored picture's four corners: top left, top right, bottom left, bottom right.
    QColor corners[4];
};

class AcceptedPictureTest : public MyPicturesTest, public testing::WithParamInterface<AcceptedPicture> {};

// Stored upright, opaque, as the centred square at the catalogue's sizes, and
// offered with every pattern under an id of the game's own.
TEST_P(AcceptedPictureTest, IsStoredAsAnUprightOpaqueSquareAndListed)
{
    // The space and the unknown ending in the name must not matter: the format comes from the
    // content, and the stored files and the id are named by number.
    const MyPictures::Added added = MyPictures::Add(File(QStringLiteral("holiday photo.pic"), GetParam().bytes()));

    ASSERT_TRUE(added.Ok()) << added.refusal.toStdString();
    EXPECT_EQ(added.puzzleId, QStringLiteral("MyPictures_1"));
    const QImage picture = Stored(QStringLiteral("MyPictures/1.jpg"));
    ASSERT_EQ(picture.size(), QSize(1024, 1024));
    EXPECT_FALSE(picture.hasAlphaChannel());
    // A picture stored in grey would read back with a depth of 8.
    EXPECT_EQ(picture.depth(), 32);
    EXPECT_EQ(Stored(QStringLiteral("MyPictures/1_icon.jpg")).size(), QSize(256, 256));
    // Sampled 40 pixels in from each edge (1024 - 1 - 40 = 983), away from blurring at the border
    // and inside the marks the fixtures draw.
    const QPoint corners[4] = {{40, 40}, {983, 40}, {40, 983}, {983, 983}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(picture.pixelColor(corners[i]), GetParam().corners[i]))
            << "corner " << i << ": " << Describe(picture.pixelColor(corners[i])) << " for "
            << Describe(GetParam().corners[i]);

    EXPECT_EQ(MyPicturesData::Current()->pictures, std::vector<std::int32_t>{1});
    const PuzzleConfig* puzzle = Catalogue::FindPuzzle(added.puzzleId);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->image, QStringLiteral("MyPictures/1.jpg"));
    EXPECT_EQ(puzzle->patterns, MyPicturesConfig::Current()->patterns);
    EXPECT_EQ(puzzle->patterns.size(), 4u);
    // With a single picture, the category's own icon is that picture's icon.
    EXPECT_EQ(Mine(Catalogue::Categories()).icon, QStringLiteral("MyPictures/1_icon.jpg"));
    for (const QString& pattern : puzzle->patterns)
        EXPECT_TRUE(Database::Find<PatternsConfig>()->Find(pattern)) << pattern.toStdString() << " can be cut";
}

// The two differ by 180 in red and 170 in blue, far beyond what Near() forgives, so one cannot
// pass for the other.
const QColor kBlue(40, 90, 200);
const QColor kRed(220, 30, 30);

INSTANTIATE_TEST_SUITE_P(Files, AcceptedPictureTest,
    testing::Values(
        // Stored sideways with the mark top left: shown upright, the mark comes to the top right.
        AcceptedPicture{"ExifOrientation6",
            [] {
                // Turned a quarter clockwise, the 1200 x 900 picture becomes 900 x 1200 and the
                // mark moves to x 780 to 900, y 150 to 270. The centred 900-pixel square starts at
                // y 150, which puts the mark right in its top right corner. Scaled to 1024 it
                // covers about 137 pixels each way, enough to take in the sample at (983, 40).
                const QImage stored = PictureFiles::Marked({1200, 900}, kBlue, kRed, {150, 0, 120, 120});
                return PictureFiles::WithExifOrientation(PictureFiles::Jpeg(stored), 6);
            },
            {kBlue, kRed, kBlue, kBlue}},
        // A landscape picture keeps its middle: the marks at its far left and right are cut away.
        AcceptedPicture{"CentredSquareOfALandscape",
            [] {
                // The centred square runs from x 400 to 1200. The marks cover 0 to 300 and 1300 to
                // 1600, so a square taken from either end, or the whole picture squeezed into one,
                // would show red.
                QImage wide = PictureFiles::Marked({1600, 800}, kBlue, kRed, {0, 0, 300, 800});
                QPainter(&wide).fillRect(QRect(1300, 0, 300, 800), kRed);
                return PictureFiles::Png(wide);
            },
            {kBlue, kBlue, kBlue, kBlue}},
        // Transparent in its top half: laid on white.
        AcceptedPicture{"TransparentPng",
            [] {
                QImage clear(600, 600, QImage::Format_ARGB32);
                // These pixels are black with no opacity, so merely dropping the alpha channel
                // would give black corners where white is expected.
                clear.fill(Qt::transparent);
                QPainter(&clear).fillRect(QRect(0, 300, 600, 300), kRed);
                return PictureFiles::Png(clear);
            },
            {Qt::white, Qt::white, kRed, kRed}},
        AcceptedPicture{"SixteenBitPng",
            [] {
                // Sixteen bits a channel, which the PNG keeps. The 400-pixel square cut from it is
                // smaller than the stored size, so this case also covers scaling up.
                QImage deep(500, 400, QImage::Format_RGBX64);
                deep.fill(kBlue);
                return PictureFiles::Png(deep);
            },
            {kBlue, kBlue, kBlue, kBlue}},
        // Full cyan and yellow ink make green.
        AcceptedPicture{"CmykJpeg", [] { return PictureFiles::CmykJpeg(400, 400, 255, 0, 255, 0); },
            {QColor(0, 255, 0), QColor(0, 255, 0), QColor(0, 255, 0), QColor(0, 255, 0)}},
        // The first frame, red; the second is blue.
        AcceptedPicture{
            "AnimatedGif", [] { return PictureFiles::AnimatedGif(300, kRed, kBlue); }, {kRed, kRed, kRed, kRed}}),
    [](const testing::TestParamInfo<AcceptedPicture>& info) { return std::string(info.param.name); });

// The fixtures are what they say they are.
TEST_F(MyPicturesTest, TheFixturesHoldWhatTheTablesSay)
{
    const QByteArray deep = [] {
        QImage image(300, 300, QImage::Format_RGBX64);
        image.fill(kBlue);
        return PictureFiles::Png(image);
    }();
    // Byte 24 of a PNG is its bit depth: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height come before it.
    EXPECT_EQ(int(quint8(deep[24])), 16) << "a 16-bit PNG";
    QBuffer gif;
    gif.setData(PictureFiles::AnimatedGif(300, kRed, kBlue));
    QImageReader frames(&gif);
    // With one frame the animated case could not tell the first frame from the last.
    EXPECT_EQ(frames.imageCount(), 2);
    QByteArray cmyk = PictureFiles::CmykJpeg(300, 300, 255, 0, 255, 0);
    EXPECT_TRUE(cmyk.contains("Adobe")) << "the marker of a CMYK JPEG from print software";
    QBuffer sideways;
    sideways.setData(PictureFiles::WithExifOrientation(PictureFiles::Jpeg(QImage(400, 300, QImage::Format_RGB32)), 6));
    QImageReader upright(&sideways);
    // The reader leaves the orientation alone unless told otherwise. With the transform applied,
    // orientation 6 swaps the sides, so 400 x 300 reads as 300 x 400. The size alone is checked,
    // so the picture is left unpainted.
    upright.setAutoTransform(true);
    EXPECT_EQ(upright.read().size(), QSize(300, 400));
}

// A full disk: the picture cannot be written, and neither a part of it nor its entry is left.
TEST_F(MyPicturesTest, OnAFullDiskNothingIsListedAndNoPartOfThePictureIsLeft)
{
    // A busy pattern compresses badly, so the stored picture runs into the 8192-byte limit below.
    // A plain colour might fit under it.
    QImage noisy(800, 800, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    // Written before the limit is set, as the limit would otherwise stop the player's own file
    // from being made.
    const QString path = File(QStringLiteral("noisy.png"), PictureFiles::Png(noisy));
    const QByteArray recordBefore = ReadAll(RecordFile());

    MyPictures::Added added;
    {
        // The limit lives for this block alone, so the checks afterwards run without it.
        const FileSizeLimit full(8192);
        added = MyPictures::Add(path);
    }

    EXPECT_FALSE(added.Ok());
    EXPECT_EQ(added.refusal, QStringLiteral("The picture cannot be saved on this device."));
    EXPECT_TRUE(PicturesWritten().isEmpty()) << PicturesWritten().join(u' ').toStdString();
    EXPECT_EQ(ReadAll(RecordFile()), recordBefore);
    EXPECT_EQ(Mine(Catalogue::Categories()).NumberPuzzles(), 0);
}

// A file the player may not read is refused as one that cannot be opened, even to root.
TEST_F(MyPicturesTest, AFileThatMayNotBeReadCannotBeOpened)
{
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = File(QStringLiteral("private.png"), PictureFiles::Png(picture));
    // An empty set takes away every permission, the owner's included.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));

    MyPictures::Added added;
    {
        // Covers the call to Add and nothing else, so the checks and the clean-up run as usual.
        const NoPermissionOverride asThePlayer;
        added = MyPictures::Add(path);
    }

    EXPECT_EQ(added.refusal, QStringLiteral("This file cannot be opened."));
    EXPECT_TRUE(PicturesWritten().isEmpty());
}

// `button` is the label as the dialog shows it, and `kept` says whether the picture is still there
// after that button was tapped.
struct DeleteCase {
    const char* name;
    const char* button;
    bool kept;
};

class DeletePictureTest : public MyPicturesTest, public testing::WithParamInterface<DeleteCase> {
protected:
    // The thumbnail showing the picture at `index` of the screen, its row laid
    // out as the window's polish pass does before a frame is drawn.
    static PuzzleItemView* Cell(MyPicturesView* view, int index)
    {
        // Polishing comes before the row's items are read, and inactive rows are passed over. Null
        // when no active row shows the index.
        for (QQuickItem* row : view->scrollView()->Items())
            if (auto* rowItem = qobject_cast<ListRowItem*>(row); rowItem && ActiveSelf(rowItem))
                for (rowItem->anchor()->ensurePolished(); QQuickItem * item : rowItem->Items())
                    if (auto* cell = qobject_cast<PuzzleItemView*>(item); cell && cell->index() == index)
                        return cell;
        return nullptr;
    }

    // The item must already be laid out, as the tap goes to where its geometry says it is.
    void TapCentre(QQuickItem* item)
    {
        finger->Click(item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)));
    }
};

// The delete button asks first; only OK deletes the picture, its files, its
// game in progress and its records, and the screen shows what is left.
TEST_P(DeletePictureTest, OnlyOkDeletesThePictureWithItsGameAndRecords)
{
    QImage red(400, 400, QImage::Format_RGB32);
    red.fill(kRed);
    QImage blue(400, 400, QImage::Format_RGB32);
    blue.fill(kBlue);
    // Two pictures are added so that deleting the first can be told apart from losing them all.
    const QString first = MyPictures::Add(File(QStringLiteral("red.png"), PictureFiles::Png(red))).puzzleId;
    const QString second = MyPictures::Add(File(QStringLiteral("blue.png"), PictureFiles::Png(blue))).puzzleId;
    ASSERT_EQ(first, QStringLiteral("MyPictures_1"));
    ASSERT_EQ(second, QStringLiteral("MyPictures_2"));
    // Gives the first picture a completion, a best time and a game in progress, so that there is
    // something of each kind to delete.
    Record().FindOrCreate(first).numberCompleted = 2;
    Record().SetNewRecord(first, QStringLiteral("6_36"), 40.0f);
    SaveGame(first, 9);
    const QString saveFile = JigsawUserDataStorage::MakePath(first);
    // Without this the later check that the save is gone could pass because it was never there.
    ASSERT_TRUE(QFile::exists(saveFile));

    const ViewBuilderPtr builder = OpenAndSettle(QString::fromUtf8(MyPicturesView::kViewName), nullptr);
    auto* view = qobject_cast<MyPicturesView*>(builder->view.data());
    ASSERT_TRUE(view);
    // Both entries must be listed and the second one shown before the first thumbnail is looked up
    // and tapped.
    ASSERT_TRUE(WaitFor([view] { return view->Items().size() == 2 && view->Items()[1]->appeared; }));
    PuzzleItemView* cell = Cell(view, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->puzzleConfig()->id(), first);
    TapCentre(cell->findChild<QQuickItem*>(QStringLiteral("DeletePictureButton")));
    // The dialog must have been built and have finished opening; until then its buttons are not
    // ready to be tapped.
    ASSERT_TRUE(StepUntil([] {
        const auto open = OpenBuilders(kMessageDialog);
        return !open.empty() && open.front()->view && !open.front()->adding.IsRunning();
    }));
    // The button lies inside the thumbnail, so a tap that also reached the thumbnail would open a
    // new game dialog.
    EXPECT_TRUE(OpenBuilders(QString::fromUtf8(NewGameDialog::kViewName)).empty()) << "the tap was the delete button's";
    auto* confirmation = qobject_cast<MessageDialog*>(OpenBuilders(kMessageDialog).front()->view.data());
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->headerLabel()->property("text").toString(), QStringLiteral("Delete picture"));
    auto* buttons = confirmation->findChild<QQuickItem*>(QStringLiteral("Buttons"));
    // The buttons get their places at polish time, and the tap below depends on those places.
    buttons->ensurePolished();
    QQuickItem* chosen = nullptr;
    // The button is found by the text on it, as a player would find it. Invisible buttons are
    // skipped, so a hidden one with the same label cannot be chosen.
    for (QQuickItem* button : buttons->childItems())
        if (button->isVisible()
            && button->findChild<QQuickItem*>(QStringLiteral("Label"))->property("text").toString()
                == QString::fromUtf8(GetParam().button))
            chosen = button;
    ASSERT_TRUE(chosen);
    TapCentre(chosen);
    ASSERT_TRUE(StepUntil([] { return OpenBuilders(kMessageDialog).empty(); }));
    // One more frame lets the screen take up the change before its count is read.
    Step();

    // A single flag steers the checks that follow: after Cancel every trace of the first picture
    // must still be there, after OK none may be.
    const bool kept = GetParam().kept;
    EXPECT_EQ(Catalogue::FindPuzzle(first) != nullptr, kept);
    EXPECT_EQ(QFile::exists(AssetLocation::GetDownloadedUri(QStringLiteral("MyPictures/1.jpg"))), kept);
    EXPECT_EQ(QFile::exists(AssetLocation::GetDownloadedUri(QStringLiteral("MyPictures/1_icon.jpg"))), kept);
    EXPECT_EQ(QFile::exists(saveFile), kept);
    // Searches the raw text of the record file, so a leftover anywhere in it is found. The second
    // picture's id does not contain the first one's, so it cannot cause a match.
    EXPECT_EQ(ReadAll(DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json")).contains(first.toUtf8()), kept);
    EXPECT_EQ(view->numberPuzzles(), kept ? 2 : 1);
    // Numbers are not closed up after a deletion: with picture 1 gone, picture 2 keeps its number.
    const std::vector<std::int32_t> left = kept ? std::vector<std::int32_t>{1, 2} : std::vector<std::int32_t>{2};
    EXPECT_EQ(MyPicturesData::Current()->pictures, left);
    EXPECT_TRUE(Catalogue::FindPuzzle(second)) << "the other picture stays";
    EXPECT_TRUE(QFile::exists(AssetLocation::GetDownloadedUri(QStringLiteral("MyPictures/2.jpg"))));
    // A number is never given twice.
    EXPECT_EQ(MyPictures::Add(File(QStringLiteral("again.png"), PictureFiles::Png(red))).puzzleId,
        QStringLiteral("MyPictures_3"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeletePictureTest,
    testing::Values(DeleteCase{"Cancel", "Cancel", true}, DeleteCase{"Ok", "OK", false}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// A catalogue that replaces the shipped one, even one with a category of the
// reserved id and a puzzle of a player's picture's id, leaves the player's pictures as they are.
TEST_F(MyPicturesTest, AReplacedCatalogueCannotTakeThePlayersPicturesAway)
{
    QImage green(300, 300, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    const QString id = MyPictures::Add(File(QStringLiteral("green.png"), PictureFiles::Png(green))).puzzleId;
    ASSERT_FALSE(id.isEmpty());
    // Added after the player's picture, so the catalogue changes while that picture is already
    // listed.
    AddCategory(2);
    CategoryConfig impostor;
    impostor.id = QStringLiteral("MyPictures");
    impostor.name = QStringLiteral("Not mine");
    PuzzleConfig taken;
    taken.name = QStringLiteral("Impostor");
    // The id of a puzzle follows from its image path, so this one claims MyPictures_1, the id the
    // green picture was given above.
    taken.image = QStringLiteral("MyPictures/1.jpg");
    impostor.puzzles.push_back(taken);
    catalogue.items.push_back(impostor);

    const auto categories = Catalogue::Categories();
    // Two and not three: the catalogue's category under the reserved id is left out, and the
    // player's own comes last.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories.front()->name, QStringLiteral("Tests"));
    EXPECT_EQ(categories.back()->name, QStringLiteral("My pictures"));
    EXPECT_TRUE(Catalogue::IsMyPictures(*categories.back()));
    ASSERT_EQ(categories.back()->NumberPuzzles(), 1);
    ASSERT_TRUE(Catalogue::FindPuzzle(id));
    // The catalogue's puzzle has a name and the player's has none, which tells the two apart under
    // their shared id.
    EXPECT_TRUE(Catalogue::FindPuzzle(id)->name.isEmpty()) << "the player's picture, not the catalogue's";
    // The player's only picture has no next puzzle, while an ordinary category leads on from its
    // first puzzle to its second.
    EXPECT_EQ(Catalogue::FindNextPuzzle(id), nullptr);
    // The address is taken here, after the last push_back, since adding a category may move the
    // ones already held.
    EXPECT_EQ(Catalogue::FindNextPuzzle(Puzzle(0).id()), &catalogue.items.front().puzzles[1]);
}

struct DropCase {
    const char* name;
    // The address dropped, made from the folder of the player's files.
    std::function<QUrl(MyPicturesTest&)> url;
    // The message shown; empty when the picture is added.
    const char* message;
};

class DropPictureTest : public MyPicturesTest, public testing::WithParamInterface<DropCase> {};

// A file dragged onto the screen and dropped is added as the Add picture
// button's choice is; anything else is refused with its message.
TEST_P(DropPictureTest, ADroppedFileIsAddedOrRefusedWithItsMessage)
{
    const ViewBuilderPtr builder = OpenAndSettle(QString::fromUtf8(MyPicturesView::kViewName), nullptr);
    auto* view = qobject_cast<MyPicturesView*>(builder->view.data());
    ASSERT_TRUE(view);
    // Declared before the events, which hold a pointer to it and not a copy, so it must outlive
    // them.
    QMimeData dragged;
    dragged.setUrls({GetParam().url(*this)});
    // Drag events carry window coordinates, and the middle of the view is sure to lie on the
    // screen under test.
    const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    // Enter, move and drop are sent in the order a real drag produces them. The window finds the
    // item that takes the drag when it enters, so a drop alone would have no receiver.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(QuickWindow(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(QuickWindow(), &move);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(QuickWindow(), &drop);
    // Leaves time for the picture to be listed or for the message dialog to open. Both outcomes
    // are checked against the same wait.
    RunFor(0.5f);

    const QString message = QString::fromUtf8(GetParam().message);
    const auto dialogs = OpenBuilders(kMessageDialog);
    // An empty message marks the case that succeeds: no dialog, the first number in the record,
    // and the open screen already counting the new picture.
    if (message.isEmpty()) {
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(MyPicturesData::Current()->pictures, std::vector<std::int32_t>{1});
        EXPECT_EQ(view->numberPuzzles(), 1) << "the screen shows the new picture";
        return;
    }
    ASSERT_EQ(dialogs.size(), 1u);
    auto* shown = qobject_cast<MessageDialog*>(dialogs.front()->view.data());
    ASSERT_TRUE(shown);
    // The heading is the same for each refused drop; the reason stands in the content.
    EXPECT_EQ(shown->headerLabel()->property("text").toString(), QStringLiteral("Picture not added"));
    EXPECT_EQ(shown->contentLabel()->property("text").toString(), message);
    EXPECT_TRUE(MyPicturesData::Current()->pictures.empty());
    EXPECT_TRUE(PicturesWritten().isEmpty());
    // The screen's own count is checked too, so a refused file cannot leave an empty thumbnail
    // behind.
    EXPECT_EQ(view->numberPuzzles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, DropPictureTest,
    testing::Values(DropCase{"APicture",
                        [](MyPicturesTest& test) {
                            QImage picture(500, 500, QImage::Format_RGB32);
                            picture.fill(Qt::darkYellow);
                            // A file manager hands over file addresses, not paths, so the path is
                            // wrapped the same way here.
                            return QUrl::fromLocalFile(
                                test.File(QStringLiteral("dropped.png"), PictureFiles::Png(picture)));
                        },
                        ""},
        DropCase{"NotAPicture",
            [](MyPicturesTest& test) {
                // The file exists and can be read, so it is refused for what it contains, with the
                // same message Add gives for text under a .jpg name.
                return QUrl::fromLocalFile(test.File(QStringLiteral("dropped.txt"), "plain words"));
            },
            "This file is not a picture."},
        DropCase{"AWebAddress", [](MyPicturesTest&) { return QUrl(QStringLiteral("http://127.0.0.1:9/photo.jpg")); },
            "Only a picture file on this device can be added."}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

} // namespace
