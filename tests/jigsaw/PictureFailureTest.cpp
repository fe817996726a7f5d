/*
 * Starts a downloaded puzzle against a local content server that refuses or spoils its picture,
 * then checks what the player sees and what reaches the disk. The fixture points the game's remote
 * address at that server, and the tests set its answer before opening the play screen, because
 * opening it starts the download. A helper then steps the game until the message dialog is fully
 * open. From there a test presses one of the dialog's buttons and looks at the screen that
 * follows, the save file and the user data.
 */
#include "jigsaw/GameFlowTest.h"

#include "catalogue/categories/CategoriesView.h"
#include "requests/AssetsConfig.h"
#include "services/dialogs/MessageDialog.h"
#include "support/ContentServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

// A puzzle of a downloaded category: its picture comes from the content server.
const QString kDownloaded = QStringLiteral("Categories_nature_01");
// Relative, because it is appended both to the served folder and to the download folder; the next
// constant is the same path with a leading slash, the key under which the server's behaviour is
// set.
const QString kPicture = QStringLiteral("Categories/nature/01.jpg");
const QString kPicturePath = QStringLiteral("/Categories/nature/01.jpg");

// Encodes a plain picture in memory: the buffer writes straight into `bytes`, so it has to be open
// for writing before the save.
QByteArray Jpeg()
{
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The shipped game whose content server is a real one on 127.0.0.1.
class PictureFailureTest : public GameFlowTest {
protected:
    // The server starts before its address is read into the configuration. The timeout of half a
    // second keeps a failed request short.
    void SetUp() override
    {
        GameFlowTest::SetUp();
        ASSERT_TRUE(served.isValid());
        server = std::make_unique<ContentServer>(served.path());
        ASSERT_TRUE(server->Start());
        config.remoteUrl = server->BaseUrl() + u'/';
        config.timeoutSeconds = 0.5f;
        // The source holds a pointer to the fixture's own `config`, so that member has to outlive
        // every use of the database in the test.
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{config.Type().id, &config}}, DatabaseSource::HIGH_PRIORITY));
    }

    // The game goes down first, while its server still answers; the server goes next, before the
    // folder it serves is deleted with the fixture.
    void TearDown() override
    {
        GameFlowTest::TearDown();
        server.reset();
    }

    // Only writes the file; how the server answers for it is set apart. A failed ASSERT here
    // leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Serve(const QByteArray& bytes)
    {
        const QString path = QDir(served.path()).filePath(kPicture);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        WriteAll(path, bytes);
    }

    // Where a download would be kept: the picture's relative path under DownloadContent in the
    // data folder.
    QString DownloadedPicture() const { return DataFolder() + QStringLiteral("/DownloadContent/") + kPicture; }
    QString SaveOf(const QString& id) const { return JigsawUserDataStorage::MakePath(id); }

    // Opens the play screen and steps until the dialog about the picture shows.
    MessageDialog* OpenUntilTheDialog(const std::shared_ptr<JigsawArgument>& argument)
    {
        builder = Views::AddView<JigsawView>(argument);
        MessageDialog* dialog = nullptr;
        // Finding the dialog is not enough: its builder's adding routine must have ended too, so
        // that a later press meets a dialog that has settled.
        const bool shown = WaitFor([&] {
            dialog = FindOpenView<MessageDialog>(QStringLiteral("Meridian.MessageDialog"));
            return dialog && !Views::FindBuilder(QStringLiteral("Meridian.MessageDialog"))->adding.IsRunning();
        });
        EXPECT_TRUE(shown) << "no dialog";
        // Set even when no dialog came; the result, however, is null after a timeout, even if a
        // half-opened dialog was found.
        view = qobject_cast<JigsawView*>(builder->view.data());
        return shown ? dialog : nullptr;
    }

    static QString Text(QQuickItem* item, const char* name)
    {
        // A missing label gives an empty string, so the caller's comparison fails instead of the
        // test crashing.
        auto* label = item->findChild<QQuickItem*>(QString::fromUtf8(name));
        return label ? label->property("text").toString() : QString();
    }

    // The dialog's buttons as shown, left to right.
    static QStringList Buttons(MessageDialog* dialog)
    {
        QStringList texts;
        for (QQuickItem* button : dialog->findChild<QQuickItem*>(QStringLiteral("Buttons"))->childItems())
            if (button->isVisible())
                texts << Text(button, "Label");
        return texts;
    }

    // Clicks the middle of the first visible button with this text, mapped to the root's
    // coordinates because the finger works there. FAIL marks the test as failed but does not stop
    // the caller.
    void Press(MessageDialog* dialog, const QString& text)
    {
        for (QQuickItem* button : dialog->findChild<QQuickItem*>(QStringLiteral("Buttons"))->childItems()) {
            if (button->isVisible() && Text(button, "Label") == text) {
                finger->Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
                return;
            }
        }
        FAIL() << "no button " << text.toStdString();
    }

    // Declared before the server, so it is destroyed after it.
    QTemporaryDir served;
    std::unique_ptr<ContentServer> server;
    AssetsConfig config;
};

// One way for the picture to fail: the bytes put in the served folder, and how the server answers
// a request for them.
struct PictureCase {
    const char* name;
    QByteArray served;
    ContentServer::Behaviour behaviour;
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadPictureTest : public PictureFailureTest, public testing::WithParamInterface<PictureCase> {};

// No blank game: the start stops before the pieces, the player is told and
// may try again, nothing is timed or saved, and no bad download is kept.
TEST_P(BadPictureTest, StopsTheStartWithADialogAndSavesNothing)
{
    // The file is written in every case, also for NotFound, so there the refusal comes from the
    // behaviour and not from an absent file.
    ASSERT_NO_FATAL_FAILURE(Serve(GetParam().served));
    server->SetBehaviour(kPicturePath, GetParam().behaviour);

    MessageDialog* dialog = OpenUntilTheDialog(JigsawArgument::MakeNewGame(kDownloaded, QStringLiteral("6_36")));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(view);
    EXPECT_EQ(Text(dialog, "Title"), QStringLiteral("Picture unavailable"));
    EXPECT_EQ(Buttons(dialog), (QStringList{QStringLiteral("Back"), QStringLiteral("Retry")}));
    // No pieces at all shows that the start stopped before the cut.
    EXPECT_EQ(view->TotalPieces(), 0);
    EXPECT_FALSE(view->IsPlaying());
    RunFor(3.0f);
    EXPECT_EQ(view->Model->timeSec, 0.0f) << "no timer runs";
    // aboutToQuit is a private signal of Qt and cannot be emitted directly from here, so it is
    // invoked through its meta method. Whatever is connected to it runs now, without the test
    // quitting, and the checks below show that no save came of it.
    QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance(), Qt::DirectConnection);
    EXPECT_FALSE(QFileInfo::exists(SaveOf(kDownloaded)));
    EXPECT_FALSE(Data().IsSaving(kDownloaded));
    EXPECT_FALSE(QFileInfo::exists(DownloadedPicture()));

    // The server mends; "Retry" opens the same game afresh, which now starts.
    server->SetBehaviour(kPicturePath, ContentServer::Behaviour::Serve);
    // Both halves need mending: in the EmptyBody and GarbageBytes cases the server behaved well
    // and only the bytes were bad.
    ASSERT_NO_FATAL_FAILURE(Serve(Jpeg()));
    Press(dialog, QStringLiteral("Retry"));
    // Looks the play screen up by name each time, since the one held in `view` belongs to the
    // failed start.
    ASSERT_TRUE(WaitFor([] {
        auto* game = FindOpenView<JigsawView>(QString::fromUtf8(JigsawView::kViewName));
        return game && game->IsPlaying()
            && !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName))->adding.IsRunning();
    }));
    EXPECT_EQ(FindOpenView<JigsawView>(QString::fromUtf8(JigsawView::kViewName))->TotalPieces(), 36);
    EXPECT_FALSE(FindOpenView<MessageDialog>(QStringLiteral("Meridian.MessageDialog")));
}

// ServerError has a good picture in the folder, so only the behaviour can make it fail.
// GarbageBytes opens with a JPEG signature, so looking at the first bytes alone would not reveal
// it.
INSTANTIATE_TEST_SUITE_P(Served, BadPictureTest,
    testing::Values(PictureCase{"NotFound", "", ContentServer::Behaviour::NotFound},
        PictureCase{"ServerError", Jpeg(), ContentServer::Behaviour::ServerError},
        PictureCase{"EmptyBody", "", ContentServer::Behaviour::Serve},
        PictureCase{
            "GarbageBytes", "\xff\xd8\xff\xe0 garbage after a JPEG's signature", ContentServer::Behaviour::Serve}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFailureTest, BackLeavesForTheHomeScreen)
{
    server->SetBehaviour(kPicturePath, ContentServer::Behaviour::NotFound);
    MessageDialog* dialog = OpenUntilTheDialog(JigsawArgument::MakeNewGame(kDownloaded, QStringLiteral("6_36")));
    ASSERT_TRUE(dialog);

    Press(dialog, QStringLiteral("Back"));

    ASSERT_TRUE(WaitFor([] { return FindOpenView<CategoriesView>(QStringLiteral("Games.CategoriesView")); }));
    // The home screen may show before the play screen is gone, so its removal is awaited
    // separately.
    ASSERT_TRUE(WaitFor([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
    EXPECT_FALSE(QFileInfo::exists(SaveOf(kDownloaded)));
}

// A saved game whose picture cannot be had stays exactly as it was saved.
TEST_F(PictureFailureTest, AFailedRestoreLeavesTheSaveUntouched)
{
    // Lists the 36 cells row by row, with a comma before all but the first: i = 8 gives x = 8 % 6
    // = 2 and y = 8 / 6 = 1.
    QString cells;
    for (int i = 0; i < 36; ++i)
        cells += QStringLiteral(R"(%1{"x":%2,"y":%3})").arg(i ? QStringLiteral(",") : QString()).arg(i % 6).arg(i / 6);
    const QByteArray saved
        = QStringLiteral(R"({"model":{"puzzle":"%1","pattern":"6_36","number":6,"seed":100,"timeSec":30.0},)"
                         R"("sortZone":[%2],"boardZone":[],"freeZone":[]})")
              .arg(kDownloaded, cells)
              .toUtf8();
    Data().FindOrCreate(kDownloaded);
    WriteAll(SaveOf(kDownloaded), saved);
    // Acts out a restart: the user data in memory is dropped and the boot task loads it again. The
    // save must be on disk before that, or the task would not find it.
    Database::RemoveSource(QStringLiteral("UserData"));
    RunBootTask(QStringLiteral("LoadJigsawData"));
    ASSERT_TRUE(Data().IsSaving(kDownloaded));
    ASSERT_NO_FATAL_FAILURE(Serve("not a picture"));

    MessageDialog* dialog = OpenUntilTheDialog(JigsawArgument::MakeRestoreGame(kDownloaded));
    ASSERT_TRUE(dialog);
    // Passing time, quitting and leaving by "Back" are three occasions on which a game might be
    // saved; the file must survive them all.
    RunFor(2.0f);
    QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance(), Qt::DirectConnection);
    Press(dialog, QStringLiteral("Back"));
    ASSERT_TRUE(WaitFor([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));

    // Compared byte for byte, so even writing the same game in another layout would fail. The time
    // loaded in memory must still be 30 as well, despite the two seconds just run.
    EXPECT_EQ(ReadAll(SaveOf(kDownloaded)), saved);
    EXPECT_TRUE(Data().IsSaving(kDownloaded));
    EXPECT_EQ(Data().FindOrCreate(kDownloaded).GetPlaying()->model->timeSec, 30.0f);
}

} // namespace
