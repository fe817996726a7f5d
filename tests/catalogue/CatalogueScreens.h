#pragma once

#include "support/ShippedGame.h"

#include "catalogue/config/CategoriesConfig.h"
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "requests/AssetLocation.h"
#include "views/config/ViewsConfig.h"
#include "views/core/ViewBridge.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <memory>
#include <vector>

// The shipped game booted over a catalogue of the test's own: one category,
// "Tests", whose pictures are plain colours written into the data folder's
// downloaded content, so the screens work whatever the shipped catalogue holds.
// The categories screen is the home screen's template unless the configuration has one.
class CatalogueScreenTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        auto* views = assets->Find<ViewsConfig>(QStringLiteral("Views"));
        ASSERT_TRUE(views);
        // Found only when the shipped configuration has no categories screen.
        views->viewConfigs.push_back(
            {QStringLiteral("Games.CategoriesView"), QStringLiteral("Views/HomeView"), {}, QStringLiteral("Screen"), false});
        LoadRecords();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{AssetTypeOf<CategoriesConfig>().id, &catalogue}}, DatabaseSource::HIGH_PRIORITY));
    }

    // Appends a category of `count` puzzles named "Puzzle N", each offering
    // `patterns` with the first one selected first; picture N is a colour of its own.
    CategoryConfig& AddCategory(int count, std::vector<QString> patterns = {QStringLiteral("6_36"),
                                               QStringLiteral("8_64"), QStringLiteral("9_81"), QStringLiteral("10_100")})
    {
        CategoryConfig category;
        category.id = QStringLiteral("tests");
        category.name = QStringLiteral("Tests");
        category.builtIn = true;
        for (int i = 1; i <= count; ++i) {
            PuzzleConfig puzzle;
            puzzle.name = QStringLiteral("Puzzle %1").arg(i);
            puzzle.image = QStringLiteral("Categories/tests/%1.png").arg(i, 2, 10, QLatin1Char('0'));
            puzzle.defaultPattern = patterns.empty() ? QString() : patterns.front();
            puzzle.patterns = patterns;
            WritePicture(puzzle.image, PictureColour(i));
            category.puzzles.push_back(puzzle);
        }
        catalogue.items.push_back(category);
        return catalogue.items.back();
    }

    static QColor PictureColour(int number) { return QColor::fromHsv((number * 67) % 360, 200, 220); }

    static void WritePicture(const QString& uri, QColor colour)
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = AssetLocation::GetDownloadedUri(uri);
        WriteAll(path, {});
        ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }

    const PuzzleConfig& Puzzle(int index) const { return catalogue.items.front().puzzles[std::size_t(index)]; }

    JigsawData& Record() { return *Database::Find<JigsawData>(); }

    // A game of the puzzle in progress, `onBoard` of the 36 pieces of a 6 x 6 cut placed.
    void SaveGame(const QString& puzzleId, int onBoard, float timeSec = 95.0f)
    {
        auto save = std::make_shared<PuzzleSave>();
        save->model = std::make_shared<JigsawModel>();
        *save->model = {puzzleId, QStringLiteral("6_36"), 6, 100, timeSec};
        for (int i = 0; i < 36; ++i)
            (i < onBoard ? save->boardZone : save->sortZone).push_back({i % 6, i / 6});
        Record().SnapShot(puzzleId, save);
    }

    // Every open builder of the view named `fullName`, oldest first.
    static std::vector<ViewBuilderPtr> OpenBuilders(const QString& fullName)
    {
        std::vector<ViewBuilderPtr> open;
        for (const ViewBuilderPtr& builder : Views::Bridge()->GetBuilders())
            if (builder->fullName == fullName)
                open.push_back(builder);
        return open;
    }

    // Opens the view and steps until it has appeared and takes input.
    ViewBuilderPtr OpenAndSettle(const QString& fullName, ViewArgumentPtr argument)
    {
        ViewBuilderPtr builder = Views::AddView(fullName, std::move(argument));
        EXPECT_TRUE(StepUntil([&] { return builder->view && !builder->adding.IsRunning(); })) << fullName.toStdString();
        return builder;
    }

    CategoriesConfig catalogue;
};
