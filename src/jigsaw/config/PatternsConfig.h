#pragma once

#include "database/records/AssetRecordData.h"
#include "jigsaw/config/PatternConfig.h"

#include <QString>
#include <QStringList>

#include <tuple>
#include <vector>

// Every cut pattern the game offers, in authored order.
class PatternsConfig : public AssetOf<PatternsConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "PatternsConfig"};
    static auto Fields() { return std::tuple{Field("configs", &PatternsConfig::configs)}; }

    std::vector<PatternConfig*> configs; // owned by the asset database

    // The first pattern whose asset name is exactly `name` (case-sensitive); nothing if none.
    PatternConfig* Find(const QString& name) const;
    // The asset names of `configs`, in list order.
    QStringList Names() const;
};
