/*
 * Both lookups scan the list from the front, so with duplicate view names the first entry decides,
 * and a view without one gets the default.
 */
#include "views/observers/DragThresholdAdjustConfig.h"

bool DragThresholdAdjustConfig::ContainConfig(const QString& viewName) const
{
    for (const DragThresholdViewConfig& view : viewConfigs)
        if (view.viewName == viewName)
            return true;
    return false;
}

int DragThresholdAdjustConfig::GetThreshold(const QString& viewName) const
{
    for (const DragThresholdViewConfig& view : viewConfigs)
        if (view.viewName == viewName)
            return view.dragThreshold;
    return defaultThreshold;
}
