/*
 * Holds the objects behind the Caching facade, which finds this component through the registration
 * made in Awake.
 */
#include "framework/registry/CachingBridge.h"

#include "framework/registry/Ref.h"

void CachingBridge::Awake()
{
    Ref::Set<CachingBridge>(this);
}

void CachingBridge::Add(const QString& key, std::any value)
{
    if (items_.contains(key)) {
        Log::Error(u"Caching already holds the key {0}", key);
        return;
    }
    items_.insert(key, CacheItem::Make(key, std::move(value)));
}

const std::any* CachingBridge::Find(const QString& key) const
{
    const auto it = items_.constFind(key);
    if (it == items_.constEnd()) {
        Log::Error(u"Caching holds no key {0}", key);
        return nullptr;
    }
    // Points into the table, so it must not be kept across a later Add or Remove.
    return &it->value;
}
