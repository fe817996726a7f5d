/*
 * Measures two stages of getting a picture: downloading many files at once, and decoding a JPEG.
 * For the downloads, PythonServer serves generated files over loopback and RequestScene sets up
 * the global services the requests use, with the server's address as the remote one. The server
 * must be ready before the scene is made. Requests finish only while the waiting loop keeps
 * running Qt events and frame steps. The decoding benchmark needs neither helper and works on
 * bytes in memory.
 */
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/component/Component.h"
#include "platform/loop/FrameLoop.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetsConfig.h"
#include "requests/DownloadFileRequest.h"
#include "requests/FileRequest.h"
#include "requests/LoadFileRequest.h"
#include "requests/TextureRequest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The process's peak resident memory so far, in MiB (VmHWM of /proc/self/status).
double PeakResidentMiB()
{
    // Gives 0 if the file can't be opened or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The prefix is six characters long and the value is in kB: "VmHWM: 5120 kB" leaves
        // "5120", which gives 5.0.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Runs a real event loop for about a millisecond, so the thread sleeps until something arrives; a
// bare processEvents would return at once and keep the caller spinning.
void PauseForEvents()
{
    QEventLoop pause;
    QTimer::singleShot(1, &pause, &QEventLoop::quit);
    pause.exec();
}

// A development content server, as the README runs it: `python3 -m
// http.server` bound to 127.0.0.1 on a free port, serving `folder`.
class PythonServer {
public:
    explicit PythonServer(const QString& folder)
    {
        // Listening on port 0 makes the system pick a free port. The number has to be read before
        // close, after which serverPort returns 0, and the port must be released for Python to
        // bind it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        // Its request log would drown the results.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral("python3"),
            {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                QStringLiteral("--directory"), folder, QString::number(port_)});
        // A started process isn't listening yet, so the port is polled as well.
        ready_ = process_.waitForStarted(5000) && WaitListening();
    }
    ~PythonServer()
    {
        // Asks politely first and kills after three seconds. The last wait lets a killed process
        // end before its QProcess is destroyed.
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }

    bool IsReady() const { return ready_; }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

private:
    bool WaitListening()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port_);
            if (socket.waitForConnected(200))
                return true;
            // A refused connection fails immediately, so without this sleep the loop would spin
            // until the server is up.
            QThread::msleep(50);
        }
        return false;
    }

    QProcess process_;
    quint16 port_ = 0;
    bool ready_ = false;
};

// The runner, the cache and AssetsConfig, as the booted game has them.
struct RequestScene {
    explicit RequestScene(const QString& remoteUrl)
    {
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        Database::Clear();
        DataPaths::SetContentFolder(content.path());
        config.remoteUrl = remoteUrl;
        // The source keeps the address of the member config, so the destructor clears the Database
        // before config goes.
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{config.Type().id, &config}}, DatabaseSource::LOW_PRIORITY));
        runner.reset(CreateComponent<RunnerBridge>());
        caching.reset(CreateComponent<CachingBridge>());
    }
    ~RequestScene()
    {
        // The components go in reverse order of creation, ahead of the loop, map and records they
        // were created over.
        caching.reset();
        runner.reset();
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        Database::Clear();
        DataPaths::SetContentFolder(QString());
        // The benchmark sets this folder, anew for each pass; the scene only puts it back.
        DataPaths::SetDataFolder(QString());
    }

    QTemporaryDir content; // empty: every file comes from the server
    AssetsConfig config;
    std::unique_ptr<RunnerBridge> runner;
    std::unique_ptr<CachingBridge> caching;
};

constexpr int kPictures = 100;
// One pass moves 100 x 200 KiB, about 19.5 MiB.
constexpr int kPictureBytes = 200 * 1024;

// The index is padded to three digits: 7 gives "Categories/Bench/007.jpg".
QString PictureUri(int index)
{
    return QStringLiteral("Categories/Bench/%1.jpg").arg(index, 3, 10, QChar(u'0'));
}

// 100 files of 200 KiB requested at once, as a category's pictures are: each
// misses the device, is downloaded from a loopback `python3 -m http.server`
// and stored. Reports the wall time of the whole batch and the peak resident
// memory of the process before and after (VmHWM is process-wide: run this
// benchmark alone, --benchmark_filter=DownloadPicturesInParallel, to read it).
void DownloadPicturesInParallel(benchmark::State& state)
{
    QTemporaryDir served;
    QByteArray bytes(kPictureBytes, Qt::Uninitialized);
    for (int i = 0; i < kPictures; ++i) {
        // Random bytes, so the files are JPEGs in name only; they are moved and stored, not
        // decoded.
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->generate());
        // The folder tree repeats the URI, because the server maps request paths straight onto
        // files.
        const QString path = QDir(served.path()).filePath(PictureUri(i));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    PythonServer server(served.path());
    if (!server.IsReady()) {
        state.SkipWithError("python3 -m http.server did not start");
        return;
    }
    RequestScene scene(server.BaseUrl());
    const double peakBefore = PeakResidentMiB();
    qint64 downloaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir data; // nothing downloaded yet
        DataPaths::SetDataFolder(data.path());
        for (int i = 0; i < kPictures; ++i) {
            // Results are cached under a separate key for each kind of request; one left from an
            // earlier pass could answer without a download.
            Caching::Remove(FileRequest::Key(PictureUri(i)));
            Caching::Remove(LoadFileRequest::Key(PictureUri(i)));
            Caching::Remove(DownloadFileRequest::Key(PictureUri(i)));
        }
        state.ResumeTiming();

        std::vector<std::shared_ptr<FileRequest>> requests;
        // All requests are made before any waiting, so they overlap.
        for (int i = 0; i < kPictures; ++i)
            requests.push_back(FileRequest::Make(PictureUri(i)));
        QElapsedTimer waited;
        waited.start();
        auto finished = [&] {
            for (const auto& request : requests)
                if (!request->IsFinished())
                    return false;
            return true;
        };
        // After a minute the wait ends anyway, and the success check below reports the first
        // request that didn't make it.
        while (!finished() && waited.elapsed() < 60'000) {
            PauseForEvents();
            FrameLoop::Instance().Step(1.0f / 60.0f);
        }
        for (const auto& request : requests) {
            if (!request->IsSuccess()) {
                state.SkipWithError(qPrintable(request->ErrorMessage()));
                return;
            }
            downloaded += request->Bytes()->size();
        }
    }
    state.SetBytesProcessed(downloaded);
    // The peak never falls, so this covers every pass, not just the last.
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["peak_before_MiB"] = peakBefore;
}
// Wall time is used because much of the work is waiting and happens in the server's process, which
// this process's CPU time would miss.
BENCHMARK(DownloadPicturesInParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One 1024 x 1024 JPEG (made at start from generated pixels) decoded into a
// 32-bit texture, as a texture request does once per picture.
void DecodeJpegTexture(benchmark::State& state)
{
    QImage image(1024, 1024, QImage::Format_RGB32);
    // Dividing by 4 maps 0..1023 onto 0..255. The random mask flips only the low four bits of each
    // colour, adding fine noise that keeps the JPEG from shrinking to almost nothing.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y, qRgb(x / 4, y / 4, (x ^ y) & 0xff) ^ (QRandomGenerator::global()->generate() & 0x0f0f0f));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);

    for (auto _ : state) {
        QImage texture = TextureRequest::Decode(jpeg);
        benchmark::DoNotOptimize(texture.constBits());
    }
    // One picture per pass, so the reported item rate is pictures per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["jpeg_KiB"] = double(jpeg.size()) / 1024.0;
}
BENCHMARK(DecodeJpegTexture)->Unit(benchmark::kMillisecond);

} // namespace
