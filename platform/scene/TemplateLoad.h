#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QString>

#include <memory>

class QQuickItem;

// One template compiled in the background: started at once, finished some
// frames later (when the event loop has delivered the compiled result). A
// finished load can build any number of instances.
class TemplateLoad {
public:
    // Starts compiling the template at `resourcePath` (as Scene::TemplateUrl names it).
    static std::shared_ptr<TemplateLoad> Start(const QString& resourcePath);

    bool IsDone() const;
    bool IsReady() const;
    QString Error() const;
    const QString& ResourcePath() const { return resourcePath_; }

    // A new instance without a parent; nothing (with an error line) when the
    // template failed or its root is not a scene item.
    QQuickItem* Instantiate() const;

    // Whether any load started here is still compiling (tests wait for the
    // compiler thread before stepping a frame, as a fast device would).
    static bool AnyLoading();

private:
    bool Compiling() const;

    QString resourcePath_;
    // A small template can finish compiling before Start returns; it still
    // counts as done only from the next frame, so a load never ends in the
    // frame that started it.
    int startFrame_ = 0;
    std::unique_ptr<QQmlComponent> component_;
};
