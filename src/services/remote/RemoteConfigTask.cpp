/*
 * Fetches the remote configuration at boot and turns its entries into database records. Execute
 * configures the service, applies the values it already holds and starts a fetch; OnFetched
 * activates the new values and applies them the same way. ApplyValues has GenerateRecord build and
 * check one record for each entry, then swaps the whole set into the database as one source. An
 * entry that fails is skipped alone, while a repeated type abandons the application.
 */
#include "services/remote/RemoteConfigTask.h"

#include "database/records/Database.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/remote/RemoteConfigService.h"
#include "services/remote/RemoteConfigFetchConfig.h"
#include "services/remote/RemoteValueChecks.h"

#include <QUrl>

#include <vector>

namespace {

// Without a record the limits keep the defaults of Settings, and the address can still come from
// the override.
RemoteConfigService::Settings SettingsInForce()
{
    RemoteConfigService::Settings settings;
    settings.url = QUrl(RemoteConfigFetchConfig::Url());
    if (const auto* config = Database::Find<RemoteConfigFetchConfig>()) {
        settings.minimumFetchIntervalSeconds = config->minimumFetchIntervalSeconds;
        settings.timeoutSeconds = config->timeoutSeconds;
        settings.maximumDocumentBytes = config->maximumDocumentBytes;
    }
    return settings;
}

QString TimeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QStringLiteral("never");
}

} // namespace

void RemoteConfigTask::Execute()
{
    RemoteConfigService& service = RemoteConfigService::Instance();
    // Comes before the fetch, which needs the address and limits in force.
    service.Configure(SettingsInForce());
    if (!service.Entries().empty())
        ApplyValues();
    // The task asset outlives the boot, so the continuation may hold it.
    service.FetchAsync([this] { OnFetched(); });
}

void RemoteConfigTask::OnFetched()
{
    RemoteConfigService& service = RemoteConfigService::Instance();
    // After any other outcome the values applied in Execute stay as they are.
    if (service.LastFetchStatus() != RemoteConfigService::Success)
        return;
    // ApplyValues reads the service's entries, so the fetched values must be activated first.
    service.Activate();
    ApplyValues();
}

void RemoteConfigTask::ApplyValues()
{
    RemoteConfigService& service = RemoteConfigService::Instance();
    Log::Info(u"Info FetchTime {0} \n ThrottledEndTime {1} ", TimeText(service.FetchTime()),
        TimeText(service.ThrottledEndTime()));
    // `records` holds bare pointers by type id, while `generated` owns the same objects until the
    // source takes them over. An early return therefore frees them all.
    DatabaseSource::Records records;
    std::vector<std::unique_ptr<AssetRecordData>> generated;
    for (const RemoteConfigEntry& entry : service.Entries()) {
        std::unique_ptr<AssetRecordData> record = GenerateRecord(entry.key, entry.value);
        if (!record)
            continue;
        // emplace refuses a second record of the same type. The return comes before the old source
        // is removed, so the database is left untouched.
        if (!records.emplace(record->Type().id, record.get()).second) {
            Log::Error(u"Remote configuration holds {0} twice; the records in force stay", entry.key);
            return;
        }
        generated.push_back(std::move(record));
    }
    auto source = std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY);
    source->SetName(DATA_SOURCE_NAME);
    for (std::unique_ptr<AssetRecordData>& record : generated)
        source->Own(std::move(record));
    // Both sources bear the same name, so the old one is removed before the new one is added.
    Database::RemoveSource(DATA_SOURCE_NAME);
    Database::AddSource(std::move(source));
}

std::unique_ptr<AssetRecordData> RemoteConfigTask::GenerateRecord(const QString& typeName, const QString& value) const
{
    // The master supplies only the type: a name it does not list is refused, and the new record is
    // created from the type, not copied from the master.
    const AssetRecordData* master = masterDataSource ? masterDataSource->FindRecord(typeName) : nullptr;
    if (!master) {
        Log::Error(u"Couldn't match data by type {0}", typeName);
        return nullptr;
    }
    std::unique_ptr<Asset> created = master->Type().create();
    // If the cast fails, `created` still owns the object and frees it. If it succeeds, both
    // pointers own it until the release below, which must come before any other exit.
    std::unique_ptr<AssetRecordData> record(dynamic_cast<AssetRecordData*>(created.get()));
    if (!record)
        return nullptr;
    created.release();
    const std::string text = value.toStdString();
    QString error;
    if (!AssetJson::Read(text, *record, &error)) {
        Log::Error(u"Remote value of {0} refused: {1}", typeName, error);
        return nullptr;
    }
    // Runs after the read because the check looks at the filled record; a refused record is freed
    // on return.
    if (const std::optional<QString> refusal = RemoteValueChecks::Refusal(*record)) {
        Log::Error(u"Remote value of {0} refused: {1}", typeName, *refusal);
        return nullptr;
    }
    return record;
}
