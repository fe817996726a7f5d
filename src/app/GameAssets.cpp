#include "app/GameAssets.h"

#include "database/DatabaseAssets.h"
#include "framework/FrameworkAssets.h"
#include "requests/RequestsAssets.h"
#include "services/ServicesAssets.h"
#include "services/sound/SoundAssets.h"
#include "views/ViewsAssets.h"

void RegisterGameAssets()
{
    RegisterFrameworkAssets();
    RegisterDatabaseAssets();
    RegisterRequestsAssets();
    RegisterViewsAssets();
    RegisterServicesAssets();
    RegisterSoundAssets();
}
