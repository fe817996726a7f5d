#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>

// The settings dialog: shows the running version and the sections of its
// layout as their records stand at every opening (the dialog is reused), and
// has the sections write their records when it closes. Its buttons are wired
// in its layout. Slides in from the left, out to the right, and closes on the
// back key.
class SettingsDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* versionLabel READ versionLabel WRITE setVersionLabel NOTIFY versionLabelChanged FINAL)

public:
    static constexpr const char* kViewName = "Meridian.SettingsDialog";

    using BaseView::BaseView;

    QQuickItem* versionLabel() const { return versionLabel_; }
    void setVersionLabel(QQuickItem* label);

    void OnAdd(const ViewArgumentPtr& argument) override;
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;

signals:
    void versionLabelChanged();

private:
    QPointer<QQuickItem> versionLabel_;
};
