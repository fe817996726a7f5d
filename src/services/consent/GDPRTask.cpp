#include "services/consent/GDPRTask.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"
#include "services/consent/GDPRData.h"
#include "services/consent/GDPRView.h"
#include "views/core/Views.h"

#include <memory>

Routine GDPRTask::Execute()
{
    GDPRData* data = Database::Find<GDPRData>();
    if (!data) {
        Log::Error(u"Consent finds no GDPRData record: it is not asked");
        co_return;
    }
    if (data->accepted)
        co_return;

    const ViewBuilderPtr builder = Views::AddView<GDPRView>();
    // A view that cannot open is ended as removed too, so removal alone is no
    // consent: only a view that was added and then removed counts. One taken
    // from the reuse pool has been added before AddView returns.
    auto opened = std::make_shared<bool>(builder->view != nullptr);
    auto removed = std::make_shared<bool>(false);
    builder->EventAdd([opened] { *opened = true; });
    builder->EventRemove([removed] { *removed = true; });
    const WaitUntil closed(
        [builder, opened, removed] { return *removed || (!*opened && !builder->adding.IsRunning()); });
    co_await closed;

    if (!*opened || !*removed) {
        Log::Error(u"The consent view {0} did not open: consent is asked again at the next start", builder->fullName);
        co_return;
    }
    data->Accept();
}
