/*
 * Fetches the settings for the player's own pictures from the database anew at each call.
 */
#include "catalogue/config/MyPicturesConfig.h"

#include "database/records/Database.h"

const MyPicturesConfig* MyPicturesConfig::Current()
{
    return Database::Find<MyPicturesConfig>();
}
