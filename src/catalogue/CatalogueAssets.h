#pragma once

// Registers the catalogue's asset classes: the catalogue record, the categories user record, and the
// configuration and the record of the player's own pictures.
void RegisterCatalogueAssets();
