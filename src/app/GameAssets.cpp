#include "app/GameAssets.h"

#include "database/DatabaseAssets.h"
#include "framework/FrameworkAssets.h"

void RegisterGameAssets()
{
    RegisterFrameworkAssets();
    RegisterDatabaseAssets();
}
