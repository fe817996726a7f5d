/*
 * Hands GDPRData and GDPRTask to AssetTypes, one Register call per type.
 */
#include "services/consent/ConsentAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/consent/GDPRData.h"
#include "services/consent/GDPRTask.h"

void RegisterConsentAssets()
{
    AssetTypes::Register<GDPRData>();
    AssetTypes::Register<GDPRTask>();
}
