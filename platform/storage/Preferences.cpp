#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"

#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings>& Store()
{
    static std::unique_ptr<QSettings> store;
    return store;
}

QSettings& Settings()
{
    auto& store = Store();
    if (!store)
        store
            = std::make_unique<QSettings>(DataPaths::DataPath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
    return *store;
}

} // namespace

bool Preferences::HasKey(const QString& key)
{
    return Settings().contains(key);
}

QString Preferences::GetString(const QString& key, const QString& fallback)
{
    return Settings().value(key, fallback).toString();
}

void Preferences::SetString(const QString& key, const QString& value)
{
    Settings().setValue(key, value);
}

int Preferences::GetInt(const QString& key, int fallback)
{
    return Settings().value(key, fallback).toInt();
}

void Preferences::SetInt(const QString& key, int value)
{
    Settings().setValue(key, value);
}

void Preferences::DeleteKey(const QString& key)
{
    Settings().remove(key);
}

bool Preferences::Save()
{
    QSettings& settings = Settings();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    Log::Error(u"Preferences cannot be saved to {0}", settings.fileName());
    return false;
}

void Preferences::Reopen()
{
    Store().reset();
}
