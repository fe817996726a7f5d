#pragma once

#include "views/core/BaseView.h"

#include <QPointer>

#include <memory>

class CompleteArgument;
class ProcessView;

// A dialog over a finished game: the time played counted up with a progress
// bar filling beside it, then the best time, then three buttons that all lead
// to the categories screen.
class CompleteDialog : public BaseView {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("catalogue/widgets/ProcessView.h")
    // Text items.
    Q_PROPERTY(QQuickItem* labelPlayTime MEMBER labelPlayTime_ FINAL)
    Q_PROPERTY(QQuickItem* labelBestTime MEMBER labelBestTime_ FINAL)
    // Hidden until the counting has ended.
    Q_PROPERTY(QQuickItem* buttonHome MEMBER buttonHome_ FINAL)
    Q_PROPERTY(QQuickItem* buttonReset MEMBER buttonReset_ FINAL)
    Q_PROPERTY(QQuickItem* buttonNext MEMBER buttonNext_ FINAL)
    // Inactive until used.
    Q_PROPERTY(QQuickItem* anim MEMBER anim_ FINAL)
    Q_PROPERTY(QQuickItem* animProcessComplete MEMBER animProcessComplete_ FINAL)
    Q_PROPERTY(ProcessView* processView MEMBER processView_ FINAL)
    Q_PROPERTY(float delayProcessTime MEMBER delayProcessTime_ FINAL)
    Q_PROPERTY(float processTime MEMBER processTime_ FINAL)

public:
    static constexpr const char* kViewName = "Games.CompleteDialog";

    using BaseView::BaseView;

    const std::shared_ptr<CompleteArgument>& arg() const { return arg_; }

    // Takes the CompleteArgument; one of another type is logged and the dialog closes.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    Q_INVOKABLE void OnClickHome();
    Q_INVOKABLE void OnClickReset();
    Q_INVOKABLE void OnClickNext();

private:
    // The appearance itself: slide, count up, then what follows.
    Routine Appear();
    Routine CountUp();
    void ShowButtons(bool shown);
    // Closes once, then opens the categories screen.
    void CloseToCategories();

    QPointer<QQuickItem> labelPlayTime_;
    QPointer<QQuickItem> labelBestTime_;
    QPointer<QQuickItem> buttonHome_;
    QPointer<QQuickItem> buttonReset_;
    QPointer<QQuickItem> buttonNext_;
    QPointer<QQuickItem> anim_;
    QPointer<QQuickItem> animProcessComplete_;
    QPointer<ProcessView> processView_;
    float delayProcessTime_ = 0.2f; // seconds
    float processTime_ = 1.0f; // seconds of the count up

    std::shared_ptr<CompleteArgument> arg_;
};
