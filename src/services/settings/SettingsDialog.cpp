#include "services/settings/SettingsDialog.h"

#include "platform/system/AppVersion.h"
#include "views/actions/ViewAnimations.h"

void SettingsDialog::setVersionLabel(QQuickItem* label)
{
    if (versionLabel_ == label)
        return;
    versionLabel_ = label;
    emit versionLabelChanged();
}

void SettingsDialog::OnAdd(const ViewArgumentPtr& argument)
{
    BaseView::OnAdd(argument);
    if (versionLabel_)
        versionLabel_->setProperty("text", AppVersion::Text());
}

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
