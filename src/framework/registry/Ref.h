#pragma once

#include "platform/log/Log.h"
#include "platform/util/TypeName.h"

#include <typeindex>
#include <unordered_map>

// Process-wide registry of single live objects keyed by their exact type: a
// long-lived component registers itself when it wakes, and anyone finds it by
// asking for that type. Entries are never removed during a run.
class Ref {
public:
    // Adds `value` under `T`; a second value for the same `T` is an error and the first stays.
    template <class T>
    static void Set(T* value)
    {
        auto [it, added] = Map().try_emplace(std::type_index(typeid(T)), value);
        if (!added)
            Log::Error(u"Ref already has a value for type {0}", ShortTypeName<T>());
    }

    // The object registered under exactly `T`; nothing (and an info line) if none.
    template <class T>
    static T* Find()
    {
        const auto it = Map().find(std::type_index(typeid(T)));
        if (it == Map().end()) {
            Log::Info(u"Ref not found value for type {0}", ShortTypeName<T>());
            return nullptr;
        }
        return static_cast<T*>(it->second);
    }

    // The table itself; tests clear it between cases.
    static std::unordered_map<std::type_index, void*>& Map();
};
