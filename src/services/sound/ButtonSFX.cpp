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
    // Connected to the signal itself, not as a click listener: a pooled button
    // re-labelled for its next use drops its listeners but keeps its sound.
    listener_ = connect(button_, &Button::clicked, this, [] {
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
    disconnect(listener_);
    listener_ = {};
}
