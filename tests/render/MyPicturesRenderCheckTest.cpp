/*
 * Adds a generated two-colour photo through MyPictures, opens the picture list and checks the
 * colours of one grabbed frame. The view's own state is waited on first, because the grab shows
 * only what has been laid out and drawn by then. Item rectangles are then mapped onto the shot,
 * and small patches inside them are compared by the share of pixels near an expected colour.
 */
#include "catalogue/CatalogueScreens.h"
#include "render/RenderShot.h"
#include "support/PictureFiles.h"

#include "catalogue/category/PuzzleItemView.h"
#include "catalogue/photos/MyPictures.h"
#include "catalogue/photos/MyPicturesView.h"
#include "catalogue/widgets/ListRowItem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RecyclingList.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {

const QColor kSky(70, 150, 230);
const QColor kSand(235, 190, 90);

// "My pictures" with one photo added, drawn by the GPU in a real window the size of the canvas.
class RenderCheckMyPictures : public OnTheDisplay<CatalogueScreenTest> {};

// The photo's thumbnail shows its two halves, sky over sand, with the red
// delete button in its corner; the Add picture entry sits under the title bar.
TEST_F(RenderCheckMyPictures, APhotoAddedShowsAsAThumbnailWithItsDeleteButton)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(kSand);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the photo is encoded.
    QPainter(&photo).fillRect(QRect(0, 0, 1600, 600), kSky);
    const QString path = QDir(files.path()).filePath(QStringLiteral("beach.jpg"));
    WriteAll(path, PictureFiles::Jpeg(photo, 95));
    ASSERT_TRUE(MyPictures::Add(path).Ok());

    const ViewBuilderPtr builder = OpenAndSettle(QString::fromUtf8(MyPicturesView::kViewName), nullptr);
    auto* view = qobject_cast<MyPicturesView*>(builder->view.data());
    ASSERT_TRUE(view);
    // The size test comes first, so the first item is read only once it exists.
    ASSERT_TRUE(WaitFor([view] { return view->Items().size() == 1 && view->Items()[0]->appeared; }));
    RunFor(1.0f);
    PuzzleItemView* cell = nullptr;
    // Inactive rows are passed over, so the cell measured belongs to a row in use; index 0 is the
    // one photo added.
    for (QQuickItem* row : view->scrollView()->Items())
        if (auto* rowItem = qobject_cast<ListRowItem*>(row); rowItem && ActiveSelf(rowItem))
            for (QQuickItem* item : rowItem->Items())
                if (auto* puzzle = qobject_cast<PuzzleItemView*>(item); puzzle && puzzle->index() == 0)
                    cell = puzzle;
    ASSERT_TRUE(cell);

    ShowOnTheDisplay();
    QuickWindow()->setColor(QColor(0x2b, 0x2d, 0x42));
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("my-pictures.png")));

    const QRect thumbnail = OnShot(shot, cell->findChild<QQuickItem*>(QStringLiteral("Thumbnail")));
    const int third = thumbnail.width() / 3;
    // The thumbnail's left part, clear of the delete button in its top right corner.
    const QRect sky(thumbnail.left() + 8, thumbnail.top() + thumbnail.height() / 8, third, thumbnail.height() / 4);
    // The sky patch spans 1/8 to 3/8 of the height and this one 5/8 to 7/8, so neither touches the
    // blended border at the middle.
    const QRect sand(
        thumbnail.left() + 8, thumbnail.bottom() - thumbnail.height() * 3 / 8, third, thumbnail.height() / 4);
    EXPECT_GT(ShareOf(shot, sky, kSky), 0.9) << "sky " << Mean(shot, sky).name().toStdString();
    EXPECT_GT(ShareOf(shot, sand, kSand), 0.9) << "sand " << Mean(shot, sand).name().toStdString();
    const QRect cross = OnShot(shot, cell->findChild<QQuickItem*>(QStringLiteral("DeletePictureButton")));
    // Keeps a patch up and left of the button's centre: at 64 pixels wide, 10 go from the left and
    // 40 from the right, leaving 14.
    const QRect disc = cross.adjusted(
        cross.width() / 8 + 2, cross.height() / 8 + 2, -cross.width() * 5 / 8, -cross.height() * 5 / 8);
    EXPECT_GT(ShareOf(shot, disc, QColor(0xd6, 0x45, 0x50)), 0.5) << "delete " << Mean(shot, disc).name().toStdString();
    auto* add = view->findChild<QQuickItem*>(QStringLiteral("AddPictureButton"));
    ASSERT_TRUE(add);
    const QRect entry = OnShot(shot, add);
    // A strip 8 pixels high at mid-height, starting 10 pixels in from the left edge and a sixth of
    // the entry wide.
    const QRect leftEnd(entry.left() + 10, entry.center().y() - 4, entry.width() / 6, 8);
    EXPECT_GT(ShareOf(shot, leftEnd, QColor(0xef, 0x83, 0x54)), 0.9)
        << "add " << Mean(shot, leftEnd).name().toStdString();
    EXPECT_FALSE(view->findChild<QQuickItem*>(QStringLiteral("EmptyHint"))->isVisible());
}

} // namespace
