#pragma once

// Registers the content requests' asset classes, so configuration files can name them.
void RegisterRequestsAssets();
