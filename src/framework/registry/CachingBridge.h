#pragma once

#include "framework/registry/CacheItem.h"
#include "platform/component/Component.h"

#include <QHash>

// The live cache of shared objects (running and finished requests) keyed by text.
class CachingBridge : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Adding a key that is present is an error; the first item stays.
    void Add(const QString& key, std::any value);
    bool Contains(const QString& key) const { return items_.contains(key); }
    // Nothing when the key is absent (an error line).
    const std::any* Find(const QString& key) const;
    void Remove(const QString& key) { items_.remove(key); }

protected:
    void Awake() override;

private:
    QHash<QString, CacheItem> items_;
};
