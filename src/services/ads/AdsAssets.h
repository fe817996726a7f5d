#pragma once

// Registers the ad mediation's record.
void RegisterAdsAssets();
