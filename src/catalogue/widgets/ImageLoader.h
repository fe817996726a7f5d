#pragma once

#include "platform/render/SpriteImage.h"
#include "platform/component/Component.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// An image that loads its own picture by content URI: Load asks for the
// picture's mid-size texture and, when it arrives, shows it in `image`. A
// newer Load stops the one still waiting, so only the last picture asked for
// is shown; a failed load leaves the image as it was.
class ImageLoader : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpriteImage* image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QString uri READ uri WRITE setUri NOTIFY uriChanged)

public:
    explicit ImageLoader(QQuickItem* parent = nullptr);

    SpriteImage* image() const { return image_; }
    void setImage(SpriteImage* image);
    // The content URI last asked for.
    QString uri() const { return uri_; }
    void setUri(const QString& uri);

    // Stops a load still running and starts one for `uri`.
    Q_INVOKABLE void Load(const QString& uri);
    // Whether a load is still waiting for its picture.
    bool IsLoading() const { return loading_.IsRunning(); }

signals:
    void imageChanged();
    void uriChanged();

private:
    Routine LoadRoutine(QString uri);

    QPointer<SpriteImage> image_;
    QString uri_;
    RoutineHandle loading_;
};
