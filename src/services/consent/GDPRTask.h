#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

// Asks for consent once per installation: until it is given, opens the consent
// view and holds the boot until the player closes it, which is the consent.
// A view that never opened gives none, so the next start asks again.
class GDPRTask : public AssetOf<GDPRTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "GDPRTask"};

    Routine Execute() override;
};
