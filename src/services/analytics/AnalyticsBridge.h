#pragma once

#include "platform/component/Component.h"
#include "services/analytics/IAnalyticsService.h"

#include <QQmlListProperty>

#include <vector>

// The live fan-out of analytics reports: every report goes to each service in
// the list, in list order. Lives on a persistent scene object and registers
// itself with Ref when it wakes. Services listed in a template's `services`
// come first, then those added with AddService.
class AnalyticsBridge : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<QObject> services READ servicesList)

public:
    using Component::Component;

    // Appends `service`; adding one twice makes it receive every report twice.
    void AddService(IAnalyticsService* service) { services_.push_back(service); }
    // A failing service stops the walk: the services after it miss that report.
    void LogScreen(const QString& screenName);
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters);

    const std::vector<IAnalyticsService*>& Services() const { return services_; }

    QQmlListProperty<QObject> servicesList();

protected:
    void Awake() override;

private:
    static void AppendFromList(QQmlListProperty<QObject>* list, QObject* object);
    static qsizetype CountInList(QQmlListProperty<QObject>* list);
    static QObject* AtInList(QQmlListProperty<QObject>* list, qsizetype index);
    // A template assigns its list by clearing first.
    static void ClearList(QQmlListProperty<QObject>* list);

    std::vector<IAnalyticsService*> services_;
};
