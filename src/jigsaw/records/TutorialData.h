#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// What the game has taught on this device: whether the player has pulled a
// piece out of the tray, after which the pull-up hint never shows again.
// Kept apart from the game record, whose file form is fixed.
class TutorialData : public AssetOf<TutorialData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "TutorialData"};
    static auto Fields() { return std::tuple{Field("pulled", &TutorialData::pulled)}; }

    bool pulled = false;

    // Records the first pull and saves at once.
    void MarkPulled();
};
