#pragma once

#include "support/ContentServer.h"
#include "support/ShippedGame.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/categories/CategoryItemView.h"
#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/widgets/ProcessView.h"
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

// The shipped game showing a catalogue of the test's own: category pictures in
// a temporary built-in content folder, puzzle pictures on a real server on
// 127.0.0.1 (or already in the downloaded content), and the shipped records
// of this test's data folder.
class CategoriesScreenTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(builtIn_.isValid() && served_.isValid());
        DataPaths::SetContentFolder(builtIn_.path());
        server_ = std::make_unique<ContentServer>(served_.path());
        ASSERT_TRUE(server_->Start());
        assetsConfig_.remoteUrl = server_->BaseUrl() + u'/';
        assetsConfig_.timeoutSeconds = 0.5f;
        LoadRecords();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{catalogue_.Type().id, &catalogue_}, {assetsConfig_.Type().id, &assetsConfig_}},
            DatabaseSource::HIGH_PRIORITY));
    }

    void TearDown() override
    {
        ShippedGameTest::TearDown();
        server_.reset();
        DataPaths::SetContentFolder(QString());
    }

    // A small picture file of one colour.
    static QByteArray Picture(QColor colour)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Appends a category of `puzzles` pictures laid out as the catalogue lays
    // them out; its own picture is built in, its puzzle pictures on the server.
    CategoryConfig& AddCategory(const QString& name, int puzzles, bool builtIn = true, bool silent = false)
    {
        CategoryConfig category;
        category.id = name.toLower();
        category.name = name;
        category.icon = QStringLiteral("Categories/%1/icon.jpg").arg(name.toLower());
        category.builtIn = builtIn;
        category.silentDownload = silent;
        for (int number = 1; number <= puzzles; ++number) {
            PuzzleConfig puzzle;
            puzzle.image = QStringLiteral("Categories/%1/%2.jpg").arg(name.toLower()).arg(number, 2, 10, QChar(u'0'));
            puzzle.defaultPattern = QStringLiteral("6_36");
            puzzle.patterns = {QStringLiteral("6_36")};
            category.puzzles.push_back(puzzle);
            WriteAll(QDir(served_.path()).filePath(puzzle.image), Picture(Qt::darkGreen));
        }
        WriteAll(QDir(builtIn_.path()).filePath(category.icon), Picture(Qt::darkCyan));
        catalogue_.items.push_back(category);
        return catalogue_.items.back();
    }

    // Puts the first `count` puzzle pictures of `category` into the downloaded content.
    static void PutDownloaded(const CategoryConfig& category, int count)
    {
        for (int i = 0; i < count; ++i)
            WriteAll(AssetLocation::GetDownloadedUri(category.puzzles[std::size_t(i)].image), Picture(Qt::darkGreen));
    }

    // Replaces what the server holds at `uri`.
    void PutOnServer(const QString& uri, const QByteArray& bytes)
    {
        WriteAll(QDir(served_.path()).filePath(uri), bytes);
    }

    // The path the server sees for a content URI.
    static QString ServerPath(const QString& uri) { return u'/' + uri; }

    CategoriesView* Open()
    {
        Views::AddView<CategoriesView>();
        EXPECT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>(); }));
        return Views::FindView<CategoriesView>();
    }

    // The live list item showing entry `index`, if one does.
    static CategoryItemView* Entry(int index)
    {
        CategoriesView* view = Views::FindView<CategoriesView>();
        if (!view || !view->scrollView())
            return nullptr;
        for (QQuickItem* item : view->scrollView()->Items())
            if (view->scrollView()->IndexOf(item) == index)
                return qobject_cast<CategoryItemView*>(item);
        return nullptr;
    }

    static QQuickItem* Part(CategoryItemView* entry, const char* name)
    {
        return entry->findChild<QQuickItem*>(QString::fromUtf8(name));
    }

    static ProcessView* Widget(CategoryItemView* entry, const char* name)
    {
        return qobject_cast<ProcessView*>(Part(entry, name));
    }

    // Steps until entry `index` has faded in fully (its picture is read on a worker).
    bool WaitShown(int index)
    {
        return WaitFor([index] {
            CategoryItemView* entry = Entry(index);
            return entry && entry->opacity() >= 1.0;
        });
    }

    static QString Text(CategoryItemView* entry, const char* name)
    {
        QQuickItem* part = Part(entry, name);
        return part ? part->property("text").toString() : QStringLiteral("<missing>");
    }

    QString DownloadFolder() const { return DataFolder() + QStringLiteral("/DownloadContent"); }

    ContentServer& Server() { return *server_; }
    AssetsConfig& Assets() { return assetsConfig_; }

    CategoriesConfig catalogue_;

private:
    QTemporaryDir builtIn_;
    QTemporaryDir served_;
    std::unique_ptr<ContentServer> server_;
    AssetsConfig assetsConfig_;
};
