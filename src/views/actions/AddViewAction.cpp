/*
 * Turns a click on the parent button into a request for the named view. Under any other parent
 * only direct calls to AddView open it.
 */
#include "views/actions/AddViewAction.h"

#include "platform/ui/Button.h"
#include "views/core/Views.h"

void AddViewAction::setAddView(const QString& name)
{
    if (addView_ == name)
        return;
    addView_ = name;
    emit addViewChanged();
}

void AddViewAction::Start()
{
    if (auto* button = qobject_cast<Button*>(parentItem()))
        connect(button, &Button::clicked, this, &AddViewAction::AddView);
}

void AddViewAction::AddView()
{
    Views::AddView(addView_, nullptr);
}
