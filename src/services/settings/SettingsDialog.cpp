#include "services/settings/SettingsDialog.h"

#include "views/actions/ViewAnimations.h"

Routine SettingsDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine SettingsDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void SettingsDialog::OnBackPressed()
{
    CloseDefault();
}
