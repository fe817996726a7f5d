#pragma once

#include <QString>

#include <any>

// One shared object of the cache and the key it is stored under.
struct CacheItem {
    QString key;
    std::any value;

    static CacheItem Make(const QString& key, std::any value) { return CacheItem{key, std::move(value)}; }
};
