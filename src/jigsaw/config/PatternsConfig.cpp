/*
 * Searches the authored list from front to back and skips null entries, so Names can be shorter
 * than configs.
 */
#include "jigsaw/config/PatternsConfig.h"

PatternConfig* PatternsConfig::Find(const QString& name) const
{
    for (PatternConfig* config : configs)
        if (config && config->Name() == name)
            return config;
    return nullptr;
}

QStringList PatternsConfig::Names() const
{
    QStringList names;
    for (const PatternConfig* config : configs)
        if (config)
            names.push_back(config->Name());
    return names;
}
