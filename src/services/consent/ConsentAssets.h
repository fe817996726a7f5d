#pragma once

// Registers the consent record and boot task.
void RegisterConsentAssets();
