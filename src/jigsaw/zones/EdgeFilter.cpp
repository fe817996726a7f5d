/*
 * Hands the saved edge choice to the tray at start; a tap flips the tray's current state and saves
 * it.
 */
#include "jigsaw/zones/EdgeFilter.h"

#include "database/records/Database.h"
#include "jigsaw/records/TrayFilterData.h"
#include "jigsaw/zones/SortedZone.h"

void EdgeFilter::Start()
{
    const TrayFilterData* data = Database::Find<TrayFilterData>();
    if (sortedZone_ && data)
        sortedZone_->SetEdgesOnly(data->edgesOnly);
}

void EdgeFilter::OnClickEdgeFilter()
{
    if (sortedZone_)
        Switch(*sortedZone_, !sortedZone_->EdgesOnly());
}

void EdgeFilter::Switch(SortedZone& tray, bool edgesOnly)
{
    tray.SetEdgesOnly(edgesOnly);
    TrayFilterData* data = Database::Find<TrayFilterData>();
    // The tray has already switched, so without a record only the saving is skipped.
    if (data && data->edgesOnly != edgesOnly) {
        data->edgesOnly = edgesOnly;
        data->Save();
    }
}
