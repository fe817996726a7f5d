#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/photos/PictureImport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A phone photo of `width` x `height`, a gradient so it compresses as a photo does, saved as JPEG.
QString PhotoFile(const QTemporaryDir& folder, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 90, 200));
    gradient.setColorAt(1, QColor(230, 180, 60));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("photo.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(photo);
    return path;
}

// Reading a player's photo into the square picture and icon of a puzzle: on
// the main thread, once per picture the player adds.
void PreparePhoto(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = PhotoFile(folder, int(state.range(0)), int(state.range(1)));
    const MyPicturesConfig config;
    QString refusal;
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureImport::Prepare(path, config, &refusal));
}
BENCHMARK(PreparePhoto)->Args({4000, 3000})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

} // namespace
