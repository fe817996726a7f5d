#pragma once

#include "platform/component/Component.h"

#include <QString>

// Tells the player, once per run, that progress is not being saved: the first
// write of player data that fails (records, saves, preferences; a full or
// read-only disk) opens a message dialog. Lives on a persistent object; the
// texts are the template's.
class SaveFailureNotice : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)

public:
    explicit SaveFailureNotice(QQuickItem* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& message() const { return message_; }
    void setMessage(const QString& message);

signals:
    void titleChanged();
    void messageChanged();

protected:
    void Awake() override;

private:
    void Tell();

    QString title_;
    QString message_;
    bool told_ = false;
};
