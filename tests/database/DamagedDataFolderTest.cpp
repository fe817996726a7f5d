#include "support/FileSizeLimit.h"
#include "support/NoPermissionOverride.h"
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "services/dialogs/MessageDialog.h"
#include "services/sound/SoundData.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

const QString kGameRecord = QStringLiteral("Data/Jigsaw_JigsawData.json");

// The shipped configuration over a data folder that a player has used: the
// game record holds progress worth keeping.
class DamagedDataFolderTest : public ShippedGameTest {
protected:
    QString PathOf(const QString& relative) const { return DataFolder() + u'/' + relative; }

    // One run of the game's record boot steps over this data folder.
    void Boot()
    {
        Database::Clear();
        Preferences::Reopen();
        LoadRecords();
    }

    // Two puzzles completed, one with a best time, and a preference entry.
    void PlayABit()
    {
        Boot();
        JigsawData* game = Database::Find<JigsawData>();
        ASSERT_NE(game, nullptr);
        game->Complete(QStringLiteral("Animals_01"));
        game->SetNewRecord(QStringLiteral("Animals_01"), QStringLiteral("6_36"), 42.5f);
        game->Complete(QStringLiteral("Animals_02"));
        game->played = true;
        game->Save();
        Preferences::SetString(QStringLiteral("DevelopMode"), QStringLiteral("1"));
        ASSERT_TRUE(Preferences::Save());
    }

    // Every file of the data folder, with its bytes.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : {QStringLiteral("Data/Jigsaw_JigsawData.json"),
                 QStringLiteral("Data/Libraries_SampleUserData.json"), QStringLiteral("Data/Meridian_SoundData.json"),
                 QStringLiteral("Data/Games_CategoriesData.json"), QStringLiteral("preferences.ini")})
            files.insert(name, ReadAll(PathOf(name)));
        return files;
    }

    // The message dialog open now, or nothing.
    static MessageDialog* OpenDialog() { return FindOpenView<MessageDialog>(QString::fromUtf8(MessageDialog::kViewName)); }

    static QString TextOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // Taps the dialog's button that shows `text`.
    void PressButton(MessageDialog* dialog, const QString& text)
    {
        auto* buttons = dialog->findChild<QQuickItem*>(QStringLiteral("Buttons"));
        ASSERT_NE(buttons, nullptr);
        for (QQuickItem* button : buttons->childItems())
            if (button->isVisible() && TextOf(button->findChild<QQuickItem*>(QStringLiteral("Label"))) == text)
                return finger->Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
        FAIL() << "no button " << text.toStdString();
    }
};

// Ways a device refuses to keep what the game writes.
struct Refusal {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& dataFolder)> begin;
};

class RefusedWritesTest : public DamagedDataFolderTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWritesTest, PlayerIsToldOnceAndNothingEarnedIsLost)
{
    PlayABit();
    const QMap<QString, QByteArray> before = Files();
    ASSERT_EQ(OpenDialog(), nullptr);

    {
        std::shared_ptr<void> refusing = GetParam().begin(DataFolder());
        LogCapture log;
        JigsawData* game = Database::Find<JigsawData>();
        game->Complete(QStringLiteral("Animals_01"));
        game->FindOrCreate(QStringLiteral("Animals_03"));
        game->vibrate = !game->vibrate;
        game->Save();
        Preferences::SetString(QStringLiteral("Volume"), QString(10000, u'9'));
        EXPECT_FALSE(Preferences::Save());

        EXPECT_TRUE(log.Texts(LogLevel::Error).join(u'\n').contains(QStringLiteral("cannot be saved")))
            << log.Texts().join(u'\n').toStdString();
        // The game goes on with the progress in memory.
        EXPECT_EQ(game->FindOrCreate(QStringLiteral("Animals_01")).numberCompleted, 2);
        EXPECT_EQ(Files(), before);

        ASSERT_TRUE(StepUntil([] { return OpenDialog() && OpenDialog()->isVisible(); }));
        MessageDialog* dialog = OpenDialog();
        EXPECT_EQ(TextOf(dialog->headerLabel()), QStringLiteral("Progress not saved"));
        EXPECT_TRUE(TextOf(dialog->contentLabel()).contains(QStringLiteral("cannot be saved")));
        const ViewBuilderPtr shown = Views::FindBuilder(QString::fromUtf8(MessageDialog::kViewName));
        game->Complete(QStringLiteral("Animals_02"));
        RunFrames(60);
        EXPECT_EQ(Views::FindBuilder(QString::fromUtf8(MessageDialog::kViewName)), shown);

        // The player reads it and plays on; the writes that failed meanwhile, and
        // those after, tell nothing new.
        PressButton(dialog, QStringLiteral("OK"));
        ASSERT_TRUE(StepUntil([] { return OpenDialog() == nullptr; }));
        game->Complete(QStringLiteral("Animals_02"));
        RunFrames(60);
        EXPECT_EQ(OpenDialog(), nullptr);
    }

    EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Devices, RefusedWritesTest,
    testing::Values(Refusal{"FullDisk",
                        [](const QString&) -> std::shared_ptr<void> { return std::make_shared<FileSizeLimit>(16); }},
        Refusal{"ReadOnlyDataFolder",
            [](const QString& folder) -> std::shared_ptr<void> {
                const std::string data = (folder + QStringLiteral("/Data")).toStdString();
                const std::string root = folder.toStdString();
                chmod(data.c_str(), 0555);
                chmod(root.c_str(), 0555);
                auto override = std::make_shared<NoPermissionOverride>();
                return std::shared_ptr<void>(nullptr, [override, data, root](void*) mutable {
                    override.reset();
                    chmod(data.c_str(), 0755);
                    chmod(root.c_str(), 0755);
                });
            }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
