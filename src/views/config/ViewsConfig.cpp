/*
 * Searches the view configurations by name; the returned pointer aims into viewConfigs, so
 * changing that vector can invalidate it.
 */
#include "views/config/ViewsConfig.h"

#include "views/groups/GroupStrategy.h"

const ViewConfig* ViewsConfig::FindViewConfig(const QString& fullName) const
{
    for (const ViewConfig& config : viewConfigs)
        if (config.IsFullName(fullName))
            return &config;
    return nullptr;
}
