/*
 * Looks up the parent once, then builds each template under it; a template that fails is logged
 * and the remaining ones are still built.
 */
#include "framework/boot/CreateObjectTask.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

#include <QQuickItem>

void CreateObjectTask::Execute()
{
    QQuickItem* parent = Scene::FindObject(parentName);
    if (!parent) {
        Log::Error(u"CreateObjectTask finds no scene object {0}", parentName);
        return;
    }
    for (const QString& path : templates) {
        QString error;
        QQuickItem* clone = Scene::Instantiate(path, parent, &error);
        if (!clone) {
            Log::Error(u"CreateObjectTask cannot build {0}: {1}", path, error);
            continue;
        }
        // Takes the part after the last slash: "a/b/Runner" gives "Runner".
        clone->setObjectName(path.section(u'/', -1));
    }
}
