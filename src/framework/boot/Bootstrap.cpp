/*
 * Starts the configured boot routine; without a configuration nothing runs.
 */
#include "framework/boot/Bootstrap.h"

void Bootstrap::Start()
{
    if (config)
        StartRoutine(config->StartUp());
}
