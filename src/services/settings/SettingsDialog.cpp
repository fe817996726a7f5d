/*
 * Fills the dialog on opening and has its sections save on closing, looking the sections up among
 * its descendants both times, so none has to register.
 */
#include "services/settings/SettingsDialog.h"

#include "platform/system/AppVersion.h"
#include "services/settings/SettingsSection.h"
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
    // findChildren searches the whole object tree below the dialog, so sections nested inside
    // layout items are reached too.
    for (SettingsSection* section : findChildren<SettingsSection*>())
        section->Read();
}

void SettingsDialog::OnRemove(const ViewArgumentPtr& argument)
{
    BaseView::OnRemove(argument);
    for (SettingsSection* section : findChildren<SettingsSection*>())
        section->Write();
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
