/*
 * Closes the view around a button by climbing the parentItem chain from this component to the
 * first BaseView.
 */
#include "views/actions/CloseViewAction.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

void CloseViewAction::Start()
{
    if (auto* button = qobject_cast<Button*>(parentItem()))
        connect(button, &Button::clicked, this, &CloseViewAction::CloseView);
}

void CloseViewAction::CloseView()
{
    for (QQuickItem* item = this; item; item = item->parentItem()) {
        if (auto* view = qobject_cast<BaseView*>(item)) {
            Views::Remove(view, nullptr);
            // Stopping at the first match leaves an outer view open when views are nested.
            return;
        }
    }
    Log::Warning(u"CloseViewAction {0} is not inside a view", objectName());
}
