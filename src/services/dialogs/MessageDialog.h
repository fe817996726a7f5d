#pragma once

#include "platform/ui/Button.h"
#include "services/dialogs/ButtonCreator.h"
#include "services/dialogs/MessageDialogArgument.h"
#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

#include <functional>

// The general message dialog: a title, a message, an optional close button and
// coloured buttons taken from one pool per colour. Every way out closes the
// dialog first and runs its action only once the dialog has been removed.
// Opened with a MessageDialogArgument (MessageDialogArgument::Show, Dialog).
class MessageDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    // Text items.
    Q_PROPERTY(QQuickItem* headerLabel READ headerLabel WRITE setHeaderLabel NOTIFY headerLabelChanged FINAL)
    Q_PROPERTY(QQuickItem* contentLabel READ contentLabel WRITE setContentLabel NOTIFY contentLabelChanged FINAL)
    Q_PROPERTY(Button* closeButton READ closeButton WRITE setCloseButton NOTIFY closeButtonChanged FINAL)
    Q_PROPERTY(QQmlListProperty<ButtonCreator> buttonCreators READ buttonCreators CONSTANT FINAL)

public:
    static constexpr const char* kViewName = "Meridian.MessageDialog";

    using BaseView::BaseView;

    QQuickItem* headerLabel() const { return headerLabel_; }
    void setHeaderLabel(QQuickItem* label);
    QQuickItem* contentLabel() const { return contentLabel_; }
    void setContentLabel(QQuickItem* label);
    Button* closeButton() const { return closeButton_; }
    void setCloseButton(Button* button);
    QQmlListProperty<ButtonCreator> buttonCreators() { return {this, &buttonCreators_}; }

    // Shows the texts, the close button when enabled, and one pooled button per button argument.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    // Leaves like the close button, and only when the close button is enabled.
    void OnBackPressed() override;

signals:
    void headerLabelChanged();
    void contentLabelChanged();
    void closeButtonChanged();

private:
    void CloseThenRun(const std::function<void()>& action);
    Pool* FindPool(ButtonColor color) const;

    QPointer<QQuickItem> headerLabel_;
    QPointer<QQuickItem> contentLabel_;
    QPointer<Button> closeButton_;
    QList<ButtonCreator*> buttonCreators_;
};
