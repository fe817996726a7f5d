#include "services/sound/ButtonSFX.h"

#include "framework/registry/Ref.h"
#include "platform/ui/Button.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundName.h"

ButtonSFX::~ButtonSFX()
{
    RemoveListener();
}

void ButtonSFX::setButton(Button* button)
{
    if (button_ == button)
        return;
    button_ = button;
    emit buttonChanged();
}

void ButtonSFX::Start()
{
    if (!button_)
        setButton(qobject_cast<Button*>(parentItem()));
    if (!button_)
        return;
    listened_ = button_;
    listener_ = button_->AddClickListener(this, [] {
        if (Sound* sound = Ref::Find<Sound>())
            sound->PlaySFX(SoundName::SFX_BUTTON_CLICK);
    });
}

void ButtonSFX::OnDestroy()
{
    RemoveListener();
}

void ButtonSFX::RemoveListener()
{
    if (listened_)
        listened_->RemoveClickListener(listener_);
    listened_ = nullptr;
    listener_ = {};
}
