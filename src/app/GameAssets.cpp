#include "app/GameAssets.h"

#include "database/DatabaseAssets.h"
#include "framework/FrameworkAssets.h"
#include "services/ServicesAssets.h"
#include "views/ViewsAssets.h"

void RegisterGameAssets()
{
    RegisterFrameworkAssets();
    RegisterDatabaseAssets();
    RegisterViewsAssets();
    RegisterServicesAssets();
}
