#pragma once

#include "framework/tasks/TypedTask.h"
#include "views/config/ViewsConfig.h"
#include "views/core/ViewArgument.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BaseView;

// The handle of one opening of a view: its arguments, the view once loaded,
// and the callbacks run when it has been added and when it has been removed.
class ViewBuilder : public std::enable_shared_from_this<ViewBuilder> {
public:
    using Action = std::function<void()>;

    QString fullName;
    ViewArgumentPtr addArgument;
    ViewArgumentPtr removeArgument;
    std::vector<Action> onAdd;
    std::vector<Action> onRemove;
    QPointer<BaseView> view;
    const ViewConfig* config = nullptr;
    std::shared_ptr<ITask> loadViewTask;
    std::shared_ptr<ITask> removeViewTask;
    // Set by the first close; a second close of the same opening is ignored.
    bool removing = false;
    // The group's add routine: running until the view has appeared or its opening failed.
    RoutineHandle adding;

    ViewBuilder& SetSubName(const QString& name);
    const QString& SubName() const { return subName_; }

    // Appends a callback (an empty one is ignored); callbacks stay registered after they ran.
    ViewBuilder& EventAdd(Action action);
    ViewBuilder& EventRemove(Action action);

    void Add();
    void Remove();

private:
    QString subName_;
};

using ViewBuilderPtr = std::shared_ptr<ViewBuilder>;
