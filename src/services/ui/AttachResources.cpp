/*
 * Loads a template in a routine and parents the resulting item under this component. Each Load
 * runs its own routine, so earlier instances stay attached while instantiate_ moves on to the
 * newest.
 */
#include "services/ui/AttachResources.h"

#include "platform/scene/TemplateLoad.h"

void AttachResources::setPath(const QString& path)
{
    if (path_ == path)
        return;
    path_ = path;
    emit pathChanged();
}

void AttachResources::setLoadOnStart(bool load)
{
    if (loadOnStart_ == load)
        return;
    loadOnStart_ = load;
    emit loadOnStartChanged();
}

void AttachResources::Start()
{
    if (loadOnStart_)
        Load();
}

void AttachResources::Load()
{
    StartRoutine(RoutineLoad());
}

Routine AttachResources::RoutineLoad()
{
    const std::shared_ptr<TemplateLoad> load = TemplateLoad::Start(path_);
    const WaitUntil loaded([load] { return load->IsDone(); });
    co_await loaded;
    QQuickItem* item = load->Instantiate();
    if (!item)
        co_return;
    // The visual parent places the item in the scene; the QObject parent ties its lifetime to this
    // component.
    item->setParentItem(this);
    item->setParent(this);
    instantiate_ = item;
    emit instantiateChanged();
}
