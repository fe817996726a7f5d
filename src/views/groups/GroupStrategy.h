#pragma once

#include "platform/assets/AssetType.h"
#include "platform/routine/Routine.h"
#include "views/core/ViewBuilder.h"
#include "views/groups/GroupView.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

// What opening and closing a view means in one group, as lists of steps on
// the view's builder. A configuration asset; every run works on its own copy,
// named after its group.
class GroupStrategy : public Asset {
public:
    using Steps = std::vector<std::shared_ptr<ITask>>;

    virtual void Setup(GroupView* view);
    virtual Routine AddView(ViewBuilderPtr builder);
    virtual Routine Remove(ViewBuilderPtr builder);

    GroupView* View() const { return groupView_; }
    // The group's open builders, oldest first.
    const std::vector<ViewBuilderPtr>& Builders() const;
    bool IsAnimating(const ViewBuilder& builder) const;
    // The topmost open builder whose view answers the back key; nothing if none.
    ViewBuilderPtr FindBackButtonHandler() const;

    // Input is off on the view from this step...
    std::shared_ptr<ITask> MakeAddAnimatingTask();
    // ...until this one.
    std::shared_ptr<ITask> MakeRemoveAnimatingTask();
    // Appends the builder to the group and makes its view the group's top child.
    std::shared_ptr<ITask> MakeDefaultAddViewTask();
    // Takes the builder out of the group, then waits one frame.
    std::shared_ptr<ITask> MakeDefaultRemoveViewTask();

    // [load, mark animating, attach, view added, appear, unmark animating]
    static Steps DefaultAddViewTask(GroupStrategy& group, ViewBuilder& builder);
    // [disappear, mark animating, detach, view removed, unmark animating, unload]
    static Steps DefaultRemoveTask(GroupStrategy& group, ViewBuilder& builder);

protected:
    QPointer<GroupView> groupView_;
    std::vector<const ViewBuilder*> animating_;
};

// Views stack; closing one removes only that one.
class NormalGroupStrategy : public AssetOf<NormalGroupStrategy, GroupStrategy> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "NormalGroupStrategy"};
    Routine AddView(ViewBuilderPtr builder) override;
    Routine Remove(ViewBuilderPtr builder) override;
};

// One screen at a time: the open one is gone completely before the next loads.
// A screen asked for while another is still loading (a double tap during a
// transition) waits until that one is attached, then closes it like any open screen.
class ScreenGroup : public AssetOf<ScreenGroup, GroupStrategy> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "ScreenGroup"};
    Routine AddView(ViewBuilderPtr builder) override;
    Routine Remove(ViewBuilderPtr builder) override;

private:
    // Asked for, still adding and not yet attached.
    bool IsPending(const std::weak_ptr<ViewBuilder>& screen) const;

    // Screens whose add routine may still be running, oldest first.
    std::vector<std::weak_ptr<ViewBuilder>> opening_;
};

// Dialogs stack over a dark backdrop that lies directly under the topmost one.
class DialogGroupStrategy : public AssetOf<DialogGroupStrategy, GroupStrategy> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "DialogGroupStrategy"};
    static auto Fields() { return std::tuple{Field("blackImageTemplate", &DialogGroupStrategy::blackImageTemplate)}; }

    // Resource path of the backdrop template.
    QString blackImageTemplate;

    void Setup(GroupView* view) override;
    Routine AddView(ViewBuilderPtr builder) override;
    Routine Remove(ViewBuilderPtr builder) override;

    QQuickItem* BlackImage() const { return blackImage_; }

private:
    std::shared_ptr<ITask> MakeUpdateBackdropTask();
    void UpdateBackdrop();

    QPointer<QQuickItem> blackImage_;
};
