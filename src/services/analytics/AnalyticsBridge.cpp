#include "services/analytics/AnalyticsBridge.h"

#include "framework/registry/Ref.h"
#include "platform/log/Log.h"

void AnalyticsBridge::Awake()
{
    Ref::Set<AnalyticsBridge>(this);
}

void AnalyticsBridge::LogScreen(const QString& screenName)
{
    // By index: a service may add another one while it is being told.
    for (std::size_t i = 0; i < services_.size(); ++i)
        services_[i]->LogScreen(screenName);
}

void AnalyticsBridge::LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters)
{
    for (std::size_t i = 0; i < services_.size(); ++i)
        services_[i]->LogEvent(eventName, parameters);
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

qsizetype AnalyticsBridge::CountInList(QQmlListProperty<QObject>* list)
{
    return qsizetype(static_cast<AnalyticsBridge*>(list->object)->services_.size());
}

QObject* AnalyticsBridge::AtInList(QQmlListProperty<QObject>* list, qsizetype index)
{
    // Services made in C++ need not be objects; the list shows them as null.
    return dynamic_cast<QObject*>(static_cast<AnalyticsBridge*>(list->object)->services_[std::size_t(index)]);
}

void AnalyticsBridge::ClearList(QQmlListProperty<QObject>* list)
{
    static_cast<AnalyticsBridge*>(list->object)->services_.clear();
}
