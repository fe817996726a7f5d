/*
 * Keeps each record as JSON text in a single preference entry, with loading and saving deriving
 * the same key from the record type. A text that does not parse is copied to a free side key
 * before null is returned.
 */
#include "database/storage/PreferenceStorage.h"

#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

bool PreferenceStorage::IsContains(const AssetType& type)
{
    return Preferences::HasKey(type.QualifiedName());
}

std::unique_ptr<AssetRecordData> PreferenceStorage::DefaultLoad(const AssetType& type)
{
    const QString key = type.QualifiedName();
    std::unique_ptr<Asset> created = type.create();
    auto* record = dynamic_cast<AssetRecordData*>(created.get());
    if (!record)
        return nullptr;
    const QString text = Preferences::GetString(key, QStringLiteral(""));
    Log::Info(u"DataStorage Load {0} Value {1}", key, text);
    QString error;
    if (!AssetJson::Read(text.toStdString(), *record, &error)) {
        // Like a record file, every unreadable entry is kept and an earlier one is never overwritten.
        QString aside = key + QStringLiteral(".corrupt");
        // Tries names until one is free: with ".corrupt" and ".corrupt.1" taken, the text goes to
        // ".corrupt.2".
        for (int n = 1; Preferences::HasKey(aside); ++n)
            aside = key + QStringLiteral(".corrupt.%1").arg(n);
        // This is a copy: the entry under `key` stays until a save replaces it.
        Preferences::SetString(aside, text);
        Preferences::Save();
        Log::Error(u"The preference {0} is unreadable ({1}); it is kept as {2}", key, error, aside);
        return nullptr;
    }
    // Released first so that only the returned pointer deletes the record.
    created.release();
    return std::unique_ptr<AssetRecordData>(record);
}

void PreferenceStorage::DefaultSave(const AssetRecordData& value)
{
    const QString key = value.Type().QualifiedName();
    const QString text = QString::fromStdString(AssetJson::Write(value));
    Log::Info(u"DataStorage Save {0} Value {1}", key, text);
    Preferences::SetString(key, text);
    Preferences::Save();
}
