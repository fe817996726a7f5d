#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>
#include <QString>

class BackgroundItemView;
class RecyclingList;
class SpriteImage;

// The choice of background: every picture on offer in a scroll list, one
// toggle each, and a larger preview of the current choice. A toggle the
// player turns on is the new choice, saved at once; turning one off changes
// nothing. On closing, the background screen shows the choice.
class BackgroundSettingDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_MOC_INCLUDE("platform/ui/RecyclingList.h")
    Q_PROPERTY(SpriteImage* preview MEMBER preview_ NOTIFY previewChanged FINAL)
    Q_PROPERTY(RecyclingList* scrollView READ scrollView WRITE setScrollView NOTIFY scrollViewChanged FINAL)

public:
    static constexpr const char* kViewName = "Meridian.BackgroundSettingDialog";

    using BaseView::BaseView;

    RecyclingList* scrollView() const { return scrollView_; }
    void setScrollView(RecyclingList* list);

    // The argument is ignored: the dialog always lists the configured pictures.
    void OnAdd(const ViewArgumentPtr& argument) override;
    // Then refreshes the open background screen, chosen anew or not.
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;

    // A list entry now shows the picture of its index; one past the list is hidden.
    void OnReload(BackgroundItemView* item);
    // The player switched an entry's toggle: on chooses its picture, off is ignored.
    void OnSelect(BackgroundItemView* item);

signals:
    void previewChanged();
    void scrollViewChanged();

private:
    void StartPreview(const QString& uri);
    Routine RoutinePreview(QString uri);

    QPointer<SpriteImage> preview_;
    QPointer<RecyclingList> scrollView_;
    RoutineHandle previewing_;
};
