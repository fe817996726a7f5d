#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QString>

class Button;

// Placed on a button: a click opens the view named `addView` with no argument.
class AddViewAction : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString addView READ addView WRITE setAddView NOTIFY addViewChanged FINAL)

public:
    using Component::Component;

    QString addView() const { return addView_; }
    void setAddView(const QString& name);

    Q_INVOKABLE void AddView();

signals:
    void addViewChanged();

protected:
    void Start() override;

private:
    QString addView_;
};
