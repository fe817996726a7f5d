#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

// One parameter of a cloud analytics event, in one of the three kinds the cloud
// service stores.
struct CloudParameter {
    QString name;
    std::variant<std::int64_t, double, QString> value;

    static CloudParameter Integer(const QString& name, std::int64_t value) { return {name, value}; }
    static CloudParameter Floating(const QString& name, double value) { return {name, value}; }
    static CloudParameter Text(const QString& name, const QString& value) { return {name, value}; }

    bool operator==(const CloudParameter&) const = default;
};

// The game's adapter to the cloud analytics and crash reporting service. On
// this build it keeps every report on the device: while collection is enabled,
// each event and each screen report becomes one JSON line appended to
// "analytics.jsonl" in the writable data folder and one info line in the log.
//
//   {"time":"2024-05-01T10:00:00.123Z","kind":"event","name":"start_game",
//    "parameters":[{"name":"level","type":"integer","value":5}]}
//   {"time":"2024-05-01T10:00:01.456Z","kind":"screen","name":"gdpr_finish","class":""}
//
// Parameter types are "integer", "floating" and "text". Main thread only, except
// the dependency check, which runs on a worker thread.
class CloudSdk {
public:
    // Results of the dependency check. The service needs a writable data folder
    // to keep its reports.
    enum DependencyStatus : int {
        Available = 0,
        DataFolderMissing = 1, // the folder does not exist and cannot be created
        DataFolderNotWritable = 2, // it exists but no file can be created in it
        CheckFailed = 3, // the check itself threw
    };

    // Answers a DependencyStatus; with `fix` it may repair what it can (create
    // the folder). May run on a worker thread.
    using DependencyCheck = std::function<int(bool fix)>;
    using Continuation = std::function<void(int status)>;

    static constexpr const char* kFileName = "analytics.jsonl";

    static CloudSdk& Instance();

    // Off on start: nothing is reported until something turns it on.
    void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool IsCollectionEnabled() const { return collectionEnabled_; }

    // Reports the screen the player now sees.
    void SetCurrentScreen(const QString& screenName, const QString& screenClass);
    // Reports one event with its parameters, in their order.
    void LogEvent(const QString& name, const std::vector<CloudParameter>& parameters);

    // Checks the dependencies now, on the calling thread, without fixing anything.
    int CheckDependencies() const;
    // Checks and fixes the dependencies on a worker thread, then runs
    // `continuation` with the status on the main thread (through its event
    // loop). A Reset in between drops the continuation.
    void CheckAndFixDependenciesAsync(Continuation continuation);
    // Replaces the check (tests); an empty one restores the data folder check.
    void SetDependencyCheck(DependencyCheck check) { check_ = std::move(check); }

    // The data folder check itself.
    static int CheckDataFolder(const QString& folder, bool fix);

    // Where the reports go: "analytics.jsonl" in the current data folder.
    static QString FilePath();

    // Collection off, the data folder check back, pending continuations
    // dropped, the write failure forgotten (between tests).
    void Reset();

private:
    CloudSdk() = default;
    DependencyCheck CurrentCheck() const;
    void Append(const QByteArray& line);

    bool collectionEnabled_ = false;
    bool writeFailureLogged_ = false;
    DependencyCheck check_;
    // Bumped by Reset; a continuation from an older generation is dropped.
    int generation_ = 0;
};
