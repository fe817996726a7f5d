#pragma once

#include "platform/log/Log.h"
#include "platform/util/TypeName.h"

#include <QObject>
#include <QPointer>

#include <type_traits>
#include <typeindex>
#include <unordered_map>

// Process-wide registry of single live objects keyed by their exact type: a
// long-lived component registers itself when it wakes, and anyone finds it by
// asking for that type. Entries are never removed during a run; a registered
// Qt object that has been destroyed reads as empty.
class Ref {
public:
    // One registration. Qt objects are watched, so a destroyed component is
    // never handed out; other objects are trusted to outlive their entry.
    struct Entry {
        void* plain = nullptr;
        QPointer<QObject> watched;
    };

    // Adds `value` under `T`; a second value for the same `T` is an error and the first stays.
    template <class T>
    static void Set(T* value)
    {
        Entry entry;
        if constexpr (std::is_base_of_v<QObject, T>)
            entry.watched = value;
        else
            entry.plain = value;
        auto [it, added] = Map().try_emplace(std::type_index(typeid(T)), std::move(entry));
        if (!added)
            Log::Error(u"Ref already has a value for type {0}", ShortTypeName<T>());
    }

    // The object registered under exactly `T`; nothing (and an info line) if
    // none, nothing without a line if it was empty or has been destroyed.
    template <class T>
    static T* Find()
    {
        const auto it = Map().find(std::type_index(typeid(T)));
        if (it == Map().end()) {
            Log::Info(u"Ref not found value for type {0}", ShortTypeName<T>());
            return nullptr;
        }
        if constexpr (std::is_base_of_v<QObject, T>)
            return static_cast<T*>(it->second.watched.data());
        else
            return static_cast<T*>(it->second.plain);
    }

    // The table itself; tests clear it between cases.
    static std::unordered_map<std::type_index, Entry>& Map();
};
