#pragma once

// Registers the services' asset classes (the cloud services and debug console boot tasks).
void RegisterServicesAssets();
