/*
 * Keeps the list of analytics services and passes each report along it, first removing entries
 * whose object has been destroyed. Services arrive either through AddService or through the QML
 * list callbacks, which end in the same vector. The bridge holds plain pointers and owns none of
 * the services.
 */
#include "services/analytics/AnalyticsBridge.h"

#include "framework/registry/Ref.h"
#include "platform/log/Log.h"

void AnalyticsBridge::Awake()
{
    Ref::Set<AnalyticsBridge>(this);
}

void AnalyticsBridge::AddService(IAnalyticsService* service)
{
    auto* object = dynamic_cast<QObject*>(service);
    // An empty QPointer alone could mean either a destroyed object or a service that never was
    // one, so the flag records which. A service that is not a Qt object is never dropped as gone
    // and must stay alive while it is listed.
    services_.push_back({service, object, object != nullptr});
}

void AnalyticsBridge::LogScreen(const QString& screenName)
{
    DropGone();
    // By index: a service may add another one while it is being told.
    for (std::size_t i = 0; i < services_.size(); ++i)
        services_[i].service->LogScreen(screenName);
}

void AnalyticsBridge::LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters)
{
    DropGone();
    // The size is read again on each pass, so a service added during the walk receives this event
    // as well.
    for (std::size_t i = 0; i < services_.size(); ++i)
        services_[i].service->LogEvent(eventName, parameters);
}

std::vector<IAnalyticsService*> AnalyticsBridge::Services() const
{
    std::vector<IAnalyticsService*> live;
    for (const Listed& listed : services_)
        if (!listed.IsGone())
            live.push_back(listed.service);
    return live;
}

void AnalyticsBridge::DropGone()
{
    std::erase_if(services_, [](const Listed& listed) { return listed.IsGone(); });
}

QQmlListProperty<QObject> AnalyticsBridge::servicesList()
{
    return QQmlListProperty<QObject>(this, nullptr, &AppendFromList, &CountInList, &AtInList, &ClearList);
}

void AnalyticsBridge::AppendFromList(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* bridge = static_cast<AnalyticsBridge*>(list->object);
    auto* service = dynamic_cast<IAnalyticsService*>(object);
    if (!service) {
        Log::Error(u"AnalyticsBridge cannot use {0} as an analytics service",
            object ? QString::fromUtf8(object->metaObject()->className()) : QStringLiteral("null"));
        return;
    }
    bridge->AddService(service);
}

// Counting and indexing both go through Services(), so their indexes agree even while destroyed
// entries still sit in the vector.
qsizetype AnalyticsBridge::CountInList(QQmlListProperty<QObject>* list)
{
    return qsizetype(static_cast<AnalyticsBridge*>(list->object)->Services().size());
}

QObject* AnalyticsBridge::AtInList(QQmlListProperty<QObject>* list, qsizetype index)
{
    // Services made in C++ need not be objects; the list shows them as null.
    return dynamic_cast<QObject*>(static_cast<AnalyticsBridge*>(list->object)->Services()[std::size_t(index)]);
}

// Empties the whole list, including services added with AddService, without deleting any of them.
void AnalyticsBridge::ClearList(QQmlListProperty<QObject>* list)
{
    static_cast<AnalyticsBridge*>(list->object)->services_.clear();
}
