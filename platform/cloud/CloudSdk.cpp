/*
 * Turns analytics reports into JSON lines on disk and checks that the data folder can hold them.
 * SetCurrentScreen and LogEvent do nothing while collection is off; otherwise they build a line,
 * log it and hand it to Append. The dependency check runs either directly or on a pool thread,
 * which posts the status back to the application's thread. Reset changes generation_, and that
 * cancels continuations still on their way.
 */
#include "platform/cloud/CloudSdk.h"

#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

std::string Timestamp()
{
    return Utf8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
}

// The held variant type picks the "type" label, so a double of 2.0 is stored as "floating" even
// though its value is whole. The ordered JSON type keeps the keys in the order they are set here.
Json ParameterJson(const CloudParameter& parameter)
{
    Json out;
    out["name"] = Utf8(parameter.name);
    std::visit(
        [&out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                out["type"] = "integer";
                out["value"] = value;
            } else if constexpr (std::is_same_v<T, double>) {
                out["type"] = "floating";
                out["value"] = value;
            } else {
                out["type"] = "text";
                out["value"] = Utf8(value);
            }
        },
        parameter.value);
    return out;
}

QString LogText(const Json& json)
{
    return QString::fromStdString(json.dump());
}

} // namespace

CloudSdk& CloudSdk::Instance()
{
    static CloudSdk sdk;
    return sdk;
}

void CloudSdk::SetCurrentScreen(const QString& screenName, const QString& screenClass)
{
    if (!collectionEnabled_)
        return;
    Json line;
    line["time"] = Timestamp();
    line["kind"] = "screen";
    line["name"] = Utf8(screenName);
    line["class"] = Utf8(screenClass);
    if (screenClass.isEmpty())
        Log::Info(u"Analytics screen {0}", screenName);
    else
        Log::Info(u"Analytics screen {0} ({1})", screenName, screenClass);
    Append(QByteArray::fromStdString(line.dump()));
}

void CloudSdk::LogEvent(const QString& name, const std::vector<CloudParameter>& parameters)
{
    if (!collectionEnabled_)
        return;
    // Made an array explicitly because a default JSON value is null; an event without parameters
    // is thus written with [].
    Json list = Json::array();
    for (const CloudParameter& parameter : parameters)
        list.push_back(ParameterJson(parameter));
    Json line;
    line["time"] = Timestamp();
    line["kind"] = "event";
    line["name"] = Utf8(name);
    line["parameters"] = list;
    if (parameters.empty())
        Log::Info(u"Analytics event {0}", name);
    else
        Log::Info(u"Analytics event {0} {1}", name, LogText(list));
    Append(QByteArray::fromStdString(line.dump()));
}

void CloudSdk::Append(const QByteArray& line)
{
    // Opened per line: reports are rare, and a line is on disk as soon as it is
    // reported, whatever happens to the process next.
    const QString path = FilePath();
    QFile file(path);
    // Success needs all three steps: the file opens, the whole line goes in (40 bytes plus the
    // newline must report 41), and the flush passes. A short write therefore counts as a failure.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(line + '\n') == line.size() + 1 && file.flush();
    // The flag silences later failures until Reset; a successful write in between does not clear
    // it.
    if (written || writeFailureLogged_)
        return;
    // Once only: a full disk would otherwise repeat it for every report.
    writeFailureLogged_ = true;
    Log::Error(u"Analytics file {0} cannot be written: {1}", path, file.errorString());
}

QString CloudSdk::FilePath()
{
    return DataPaths::DataPath(QString::fromUtf8(kFileName));
}

int CloudSdk::CheckDataFolder(const QString& folder, bool fix)
{
    if (folder.isEmpty())
        return DataFolderMissing;
    if (!QFileInfo(folder).isDir()) {
        // With fix set, mkpath also creates missing parent folders. A path occupied by an ordinary
        // file cannot be made a folder, so it too is answered as missing.
        if (!fix || !QDir().mkpath(folder))
            return DataFolderMissing;
    }
    // Creating a file is the only sure test: permission bits say nothing to root
    // or on a read-only mount.
    QFile probe(QDir(folder).filePath(QStringLiteral(".cloud-probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return DataFolderNotWritable;
    probe.close();
    probe.remove();
    return Available;
}

// Returns the check by value, so a worker keeps its own copy and a later SetDependencyCheck or
// Reset does not alter a check already started.
CloudSdk::DependencyCheck CloudSdk::CurrentCheck() const
{
    if (check_)
        return check_;
    // The folder is read here, on the main thread, and not by the worker.
    return [folder = DataPaths::DataFolder()](bool fix) { return CheckDataFolder(folder, fix); };
}

int CloudSdk::CheckDependencies() const
{
    try {
        return CurrentCheck()(false);
    } catch (...) {
        // An exception from a replaced check becomes a status here, so callers need not catch it.
        return CheckFailed;
    }
}

void CloudSdk::CheckAndFixDependenciesAsync(Continuation continuation)
{
    QCoreApplication* application = QCoreApplication::instance();
    // The application object is what the result is posted to, so without one the check is not
    // started and the continuation is not called.
    if (!application) {
        Log::Error(u"Cloud dependency check needs a running application");
        return;
    }
    const int generation = generation_;
    QThreadPool::globalInstance()->start(
        [application, generation, check = CurrentCheck(), continuation = std::move(continuation)] {
            // Starts as the failure status, so a check that throws leaves it in place and the
            // continuation still gets an answer.
            int status = CheckFailed;
            try {
                status = check(true);
            } catch (...) {
            }
            QMetaObject::invokeMethod(
                application,
                [generation, status, continuation] {
                    // Compared on delivery, not when the check ends. A check started at generation
                    // 0 is dropped if Reset has made it 1, even when its result was already
                    // queued.
                    if (generation != Instance().generation_)
                        return;
                    // Nothing may escape into the event loop.
                    try {
                        continuation(status);
                    } catch (const std::exception& e) {
                        Log::Error(u"Cloud dependency continuation failed: {0}", e.what());
                    } catch (...) {
                        Log::Error(u"Cloud dependency continuation failed");
                    }
                },
                Qt::QueuedConnection);
        });
}

void CloudSdk::Reset()
{
    collectionEnabled_ = false;
    writeFailureLogged_ = false;
    check_ = nullptr;
    // Running workers are not stopped; their results simply no longer match this number.
    ++generation_;
}
