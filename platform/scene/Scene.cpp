/*
 * Holds the engine and root item of the running scene and builds QML items into it. Setup must
 * come first: without an engine Instantiate fails, and without a root FindObject finds nothing.
 * Both builders create an item in two stages, so that its parent is in place before creation
 * completes.
 */
#include "platform/scene/Scene.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

// A QPointer turns null when the engine is destroyed elsewhere, so Engine() then returns null
// instead of a stale pointer. The root is held the same way.
QPointer<QQmlEngine>& EngineSetting()
{
    static QPointer<QQmlEngine> engine;
    return engine;
}

QPointer<QQuickItem>& RootSetting()
{
    static QPointer<QQuickItem> root;
    return root;
}

// The item itself is tested before its children, so with duplicate names an ancestor wins over its
// descendants.
QQuickItem* FindIn(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindIn(child, name))
            return found;
    return nullptr;
}

} // namespace

void Scene::Setup(QQmlEngine* engine, QQuickItem* root)
{
    // The game's QML module (its shared widgets) lives at the root of the resources.
    if (engine && !engine->importPathList().contains(QStringLiteral("qrc:/")))
        engine->addImportPath(QStringLiteral("qrc:/"));
    EngineSetting() = engine;
    RootSetting() = root;
}

QQmlEngine* Scene::Engine()
{
    return EngineSetting();
}

QQuickItem* Scene::Root()
{
    return RootSetting();
}

QQuickItem* Scene::FindObject(const QString& name)
{
    QQuickItem* root = Root();
    return root ? FindIn(root, name) : nullptr;
}

QUrl Scene::TemplateUrl(const QString& resourcePath)
{
    // "Persistent/Runner" gives qrc:/Jigsaw/assets/views/Persistent/Runner.qml.
    return QUrl(QStringLiteral("qrc:/Jigsaw/assets/views/%1.qml").arg(resourcePath));
}

QQuickItem* Scene::Instantiate(const QString& resourcePath, QQuickItem* parent, QString* error)
{
    QQmlEngine* engine = Engine();
    if (!engine) {
        if (error)
            *error = QStringLiteral("no QML engine");
        return nullptr;
    }
    QQmlComponent component(engine, TemplateUrl(resourcePath), QQmlComponent::PreferSynchronous);
    // beginCreate leaves the object unfinished until completeCreate, so bindings and completion
    // handlers that use the parent find it set.
    QObject* object = component.isReady() ? component.beginCreate(engine->rootContext()) : nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        if (error)
            *error = component.errorString();
        return nullptr;
    }
    item->setParentItem(parent);
    // The parent item places it in the visual tree; the QObject parent owns it and deletes it
    // along with itself.
    item->setParent(parent);
    component.completeCreate();
    return item;
}

QQuickItem* Scene::CreateChild(QQmlComponent& component, QQuickItem* parent)
{
    QQmlContext* context = qmlContext(parent);
    // A parent that was not made from QML may have no context, so the component's own is used
    // instead.
    QObject* object = component.beginCreate(context ? context : component.creationContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    item->setParentItem(parent);
    item->setParent(parent);
    component.completeCreate();
    return item;
}
