#pragma once

// Registers the catalogue's asset classes (the catalogue record and the categories user record).
void RegisterCatalogueAssets();
