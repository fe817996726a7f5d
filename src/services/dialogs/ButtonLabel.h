#pragma once

#include "platform/component/Component.h"
#include "platform/ui/Button.h"

#include <QPointer>
#include <QString>

#include <functional>

// Placed on a pooled button template: lets code set the button's text and
// what a click does.
class ButtonLabel : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Button* button READ button WRITE setButton NOTIFY buttonChanged FINAL)
    // A Text item.
    Q_PROPERTY(QQuickItem* label READ label WRITE setLabel NOTIFY labelChanged FINAL)

public:
    using Component::Component;

    Button* button() const { return button_; }
    void setButton(Button* button);
    QQuickItem* label() const { return label_; }
    void setLabel(QQuickItem* label);

    // Sets the label's text.
    void SetLabel(const QString& text);
    // Replaces every click listener of the button with `action`: a pooled
    // button must not keep the action of its previous use.
    void SetActionClick(std::function<void()> action);

signals:
    void buttonChanged();
    void labelChanged();

private:
    QPointer<Button> button_;
    QPointer<QQuickItem> label_;
};
