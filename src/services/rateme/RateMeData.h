#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <cstdint>
#include <tuple>

// What the player's device remembers of the rate-me prompt: the version it
// last appeared at, the version and time of the last start, and the answers.
class RateMeData : public AssetOf<RateMeData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "RateMeData"};
    static auto Fields()
    {
        return std::tuple{Field("lastAppearVersion", &RateMeData::lastAppearVersion),
            Field("version", &RateMeData::version), Field("startVersionTime", &RateMeData::startVersionTime),
            Field("enjoying", &RateMeData::enjoying), Field("rated", &RateMeData::rated)};
    }

    // How `startVersionTime` is written, in local time.
    static constexpr const char* DATE_FORMAT = "dd/MM/yyyy HH:mm:ss";

    QString lastAppearVersion;
    QString version;
    QString startVersionTime;
    bool enjoying = false;
    bool rated = false;

    // Records the running version and now as the last start, and saves.
    void Stamp();

    // Whether the prompt appeared at the running version's major and minor
    // numbers. A stored version that does not read counts as appeared (and is
    // logged), so a damaged record never brings the prompt.
    bool Appeared() const;
    // Whether the prompt has not appeared at this version and at least
    // `numberDays` whole days have passed since the last start; false (and a
    // log line) when the stored time does not read.
    bool ShouldAppear(std::int32_t numberDays) const;

    // Records the running version as the one the prompt appeared at, and saves.
    void Appear();
    // The answers; the caller saves.
    void SetEnjoying(bool value) { enjoying = value; }
    void SetRated(bool value) { rated = value; }
};
