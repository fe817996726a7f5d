/*
 * Creates the throwing component under the scene root, and does nothing but log when there is no
 * root. Each run adds another tester, so two runs give two separate streams of exceptions.
 */
#include "services/analytics/CrashReportExceptionDebugCommand.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/util/TypeName.h"
#include "services/analytics/CrashReportTester.h"

void CrashReportExceptionDebugCommand::Execute()
{
    QQuickItem* root = Scene::Root();
    if (!root) {
        Log::Error(u"CrashReportExceptionDebugCommand needs a scene");
        return;
    }
    auto* tester = CreateComponent<CrashReportTester>(root);
    tester->setObjectName(ShortTypeName<CrashReportTester>());
}
