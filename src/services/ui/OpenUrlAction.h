#pragma once

#include "platform/component/Component.h"

#include <QString>

// Placed on a button: a click opens `url` with the platform's URL opener.
class OpenUrlAction : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)

public:
    using Component::Component;

    QString url() const { return url_; }
    void setUrl(const QString& url);

    Q_INVOKABLE void OpenUrl();

signals:
    void urlChanged();

protected:
    void Start() override;

private:
    QString url_;
};
