/*
 * Calls the registration function of each included subsystem in turn, so that loading
 * configuration can rely on their asset classes being known. GameApp::Start runs it before it
 * loads the configuration folder and looks up the boot configuration.
 */
#include "app/GameAssets.h"

#include "catalogue/CatalogueAssets.h"
#include "database/DatabaseAssets.h"
#include "framework/FrameworkAssets.h"
#include "jigsaw/JigsawModelAssets.h"
#include "jigsaw/game/JigsawGameAssets.h"
#include "jigsaw/records/JigsawRecordAssets.h"
#include "requests/RequestsAssets.h"
#include "services/ServicesAssets.h"
#include "services/ads/AdsAssets.h"
#include "services/background/BackgroundAssets.h"
#include "services/consent/ConsentAssets.h"
#include "services/rateme/RateMeAssets.h"
#include "services/sound/SoundAssets.h"
#include "views/ViewsAssets.h"

void RegisterGameAssets()
{
    RegisterFrameworkAssets();
    RegisterDatabaseAssets();
    RegisterJigsawModelAssets();
    RegisterJigsawRecordAssets();
    RegisterJigsawGameAssets();
    RegisterRequestsAssets();
    RegisterViewsAssets();
    RegisterServicesAssets();
    RegisterSoundAssets();
    RegisterRateMeAssets();
    RegisterConsentAssets();
    RegisterBackgroundAssets();
    RegisterAdsAssets();
    // The catalogue's function also registers a check on remote category values, besides its asset
    // classes.
    RegisterCatalogueAssets();
}
