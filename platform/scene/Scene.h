#pragma once

#include <QString>
#include <QUrl>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

// The running scene: the QML engine that builds templates and the root item
// every scene object lives under. Set up once by the app (or a test fixture).
class Scene {
public:
    static void Setup(QQmlEngine* engine, QQuickItem* root);
    static QQmlEngine* Engine();
    static QQuickItem* Root();

    // The first item, depth first from the root, whose objectName is `name`; nothing if none.
    static QQuickItem* FindObject(const QString& name);

    // A template's resource path ("Persistent/Runner") as the URL of its QML file
    // under assets/views.
    static QUrl TemplateUrl(const QString& resourcePath);

    // Builds the template at once, as a child of `parent` in the parent's local
    // space; nothing (and `error` set) when it cannot be built.
    static QQuickItem* Instantiate(const QString& resourcePath, QQuickItem* parent, QString* error = nullptr);
    // Builds a template's inline component (a `Component { }` property) as a child of
    // `parent`, in the parent's QML context; nothing when it makes no item.
    static QQuickItem* CreateChild(QQmlComponent& component, QQuickItem* parent);
};
