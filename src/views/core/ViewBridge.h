#pragma once

#include "platform/component/Component.h"
#include "views/core/ViewBuilder.h"
#include "views/groups/GroupStrategy.h"

#include <QString>

#include <memory>
#include <vector>

class BaseView;
class ResourceLoader;
class ViewObserver;
class ViewsConfig;

// The live view system: owns one strategy and one group view per configured
// group, opens and closes views in them, tells observers, and answers the
// back key. Lives on a persistent scene object; its fields name assets.
class ViewBridge : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The ViewsConfig asset's name.
    Q_PROPERTY(QString config MEMBER config_ FINAL)
    // The ResourceLoader asset's name.
    Q_PROPERTY(QString asset MEMBER asset_ FINAL)
    // Resource path of the group view template, built once per group.
    Q_PROPERTY(QString groupViewTemplate MEMBER groupViewTemplate_ FINAL)
    // Name of the scene object the group views are built under (the canvas).
    Q_PROPERTY(QString groupParent MEMBER groupParent_ FINAL)

public:
    using Component::Component;
    ~ViewBridge() override;

    ViewBuilderPtr AddView(const QString& viewName, const ViewArgumentPtr& argument);
    ViewBuilderPtr Remove(const ViewBuilderPtr& builder, const ViewArgumentPtr& argument);

    ViewBuilderPtr FindBuilder(const BaseView* view) const;
    ViewBuilderPtr FindBuilder(const QString& fullName) const;
    std::vector<ViewBuilderPtr> GetBuilders() const;

    void AddObserver(ViewObserver* observer);
    void RemoveObserver(ViewObserver* observer);
    void OnAddView(ViewBuilder& builder);
    void OnRemoveView(ViewBuilder& builder);

    const std::vector<std::unique_ptr<GroupStrategy>>& Groups() const { return groups_; }
    GroupStrategy* FindGroup(const QString& name) const;

protected:
    void Awake() override;

private:
    void SetupGroups();
    ViewBuilderPtr NeverOpened(const QString& viewName, const ViewArgumentPtr& argument);
    Routine RemoveOnceAttached(GroupStrategy* group, ViewBuilderPtr builder);
    Routine RoutineBackKey();
    Routine BackPressed();

    QString config_;
    QString asset_;
    QString groupViewTemplate_;
    QString groupParent_;
    ViewsConfig* viewsConfig_ = nullptr;
    ResourceLoader* loader_ = nullptr;
    std::vector<std::unique_ptr<GroupStrategy>> groups_;
    std::vector<ViewObserver*> observers_;
};
