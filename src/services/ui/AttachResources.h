#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QString>

// Loads the template at `path` in the background and attaches an instance of
// it under itself (on start when `loadOnStart`, or on each Load()).
class AttachResources : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(bool loadOnStart READ loadOnStart WRITE setLoadOnStart NOTIFY loadOnStartChanged FINAL)
    // The latest attached instance; empty until one is attached.
    Q_PROPERTY(QQuickItem* instantiate READ instantiate NOTIFY instantiateChanged FINAL)

public:
    using Component::Component;

    QString path() const { return path_; }
    void setPath(const QString& path);
    bool loadOnStart() const { return loadOnStart_; }
    void setLoadOnStart(bool load);
    QQuickItem* instantiate() const { return instantiate_; }

    Q_INVOKABLE void Load();

signals:
    void pathChanged();
    void loadOnStartChanged();
    void instantiateChanged();

protected:
    void Start() override;

private:
    Routine RoutineLoad();

    QString path_;
    bool loadOnStart_ = false;
    QPointer<QQuickItem> instantiate_;
};
