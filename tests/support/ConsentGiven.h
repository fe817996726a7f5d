#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The consent record as the game writes it once the player has accepted.
inline const QByteArray kConsentGivenRecord = R"({"accepted":true,"name":"GDPRData","hideFlags":0})";

// Makes `dataDir` a folder whose player consented on an earlier start, for runs
// of the real game about something else with no scripted player to tap the
// consent screen away. False when the record cannot be written.
inline bool GiveConsent(const QString& dataDir)
{
    const QDir folder(dataDir);
    if (!folder.mkpath(QStringLiteral("Data")))
        return false;
    QFile file(folder.filePath(QStringLiteral("Data/Meridian_GDPRData.json")));
    return file.open(QIODevice::WriteOnly) && file.write(kConsentGivenRecord) == kConsentGivenRecord.size();
}
