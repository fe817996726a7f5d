/*
 * Puts the config's selected picture on main_. Both OnAdd and the closing settings dialog go
 * through Setup, which starts RoutineSetup only when an item is selected; main_ changes only after
 * a successful load.
 */
#include "services/background/BackgroundView.h"

#include "database/records/Database.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/background/BackgroundConfig.h"

void BackgroundView::OnAdd(const ViewArgumentPtr& argument)
{
    BaseView::OnAdd(argument);
    Setup();
}

void BackgroundView::Setup()
{
    const auto* config = Database::Find<BackgroundConfig>();
    const BackgroundItem* item = config ? config->ItemSelected() : nullptr;
    if (item)
        StartRoutine(RoutineSetup(item->uri));
}

Routine BackgroundView::RoutineSetup(QString uri)
{
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(uri, TextureSize::Mid, TextureFormat::ARGB32);
    Routine wait = request->WaitFinish();
    co_await wait;
    // The item may have been destroyed during the wait, which turns main_ null.
    if (!request->IsSuccess() || !main_)
        co_return;
    main_->SetSprite(request->CreateSprite());
    SetActive(main_, true);
}
