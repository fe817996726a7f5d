#pragma once

#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"

#include <memory>

// Static facade over the live cache; shared objects are held as std::shared_ptr<T>.
class Caching {
public:
    static CachingBridge* bridge() { return Ref::Find<CachingBridge>(); }

    template <class T>
    static void Add(const QString& key, std::shared_ptr<T> value)
    {
        if (auto* b = bridge())
            b->Add(key, std::move(value));
    }

    static bool Contains(const QString& key)
    {
        auto* b = bridge();
        return b && b->Contains(key);
    }

    // The object under `key` as `T`; nothing (and an error line) when the key is
    // absent or holds another type. Callers ask Contains first.
    template <class T>
    static std::shared_ptr<T> Find(const QString& key)
    {
        auto* b = bridge();
        const std::any* value = b ? b->Find(key) : nullptr;
        if (!value)
            return nullptr;
        if (const auto* typed = std::any_cast<std::shared_ptr<T>>(value))
            return *typed;
        Log::Error(u"Caching key {0} holds no {1}", key, ShortTypeName<T>());
        return nullptr;
    }

    static void Remove(const QString& key)
    {
        if (auto* b = bridge())
            b->Remove(key);
    }
};
