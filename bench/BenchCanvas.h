#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// A never-shown window whose content holds the 720 x 1280 world root, with a
// QML engine for templates: the stage every benchmark scene is built on.
struct BenchCanvas {
    BenchCanvas()
    {
        window.resize(720, 1280);
        canvas = new QQuickItem(window.contentItem());
        canvas->setSize({720, 1280});
        Scene::Setup(&engine, window.contentItem());
        SetWorldRoot(canvas);
    }
    ~BenchCanvas()
    {
        Scene::Setup(nullptr, nullptr);
        SetWorldRoot(nullptr);
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* canvas = nullptr;
};
