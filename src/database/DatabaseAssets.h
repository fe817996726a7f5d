#pragma once

// Registers the record database's asset classes (sources, storages, its boot tasks, sample records).
void RegisterDatabaseAssets();
