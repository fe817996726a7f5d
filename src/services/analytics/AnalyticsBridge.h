#pragma once

#include "platform/component/Component.h"
#include "services/analytics/IAnalyticsService.h"

#include <QPointer>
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
    // A service that is a Qt object drops out of the list when it is destroyed.
    void AddService(IAnalyticsService* service);
    // A failing service stops the walk: the services after it miss that report.
    void LogScreen(const QString& screenName);
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters);

    // The live services, in list order.
    std::vector<IAnalyticsService*> Services() const;

    QQmlListProperty<QObject> servicesList();

protected:
    void Awake() override;

private:
    static void AppendFromList(QQmlListProperty<QObject>* list, QObject* object);
    static qsizetype CountInList(QQmlListProperty<QObject>* list);
    static QObject* AtInList(QQmlListProperty<QObject>* list, qsizetype index);
    // A template assigns its list by clearing first.
    static void ClearList(QQmlListProperty<QObject>* list);

    struct Listed {
        IAnalyticsService* service;
        // Set for services that are Qt objects (components): empty once destroyed.
        QPointer<QObject> object;
        bool watched;

        bool IsGone() const { return watched && !object; }
    };

    // Forgets the services destroyed since the last report.
    void DropGone();

    std::vector<Listed> services_;
};
