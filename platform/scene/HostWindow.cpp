/*
 * Shows a plain coloured window at once and later fills it with the scene's window. Before Embed,
 * keys are ignored and painting supplies the colour; afterwards resizes and keys are passed on to
 * the scene.
 */
#include "platform/scene/HostWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

HostWindow::HostWindow(const QColor& colour, const QSize& size)
    : colour_(colour)
{
    resize(size);
    show();
    // The map request leaves at once, not when the event loop first runs.
    QGuiApplication::sync();
}

void HostWindow::Embed(QWindow* scene)
{
    scene_ = scene;
    setTitle(scene->title());
    scene->setParent(this);
    // Child geometry is relative to this window, hence the zero origin. This also catches up with
    // resizes that came before embedding.
    scene->setGeometry(QRect(QPoint(), size()));
    scene->show();
}

void HostWindow::keyPressEvent(QKeyEvent* event)
{
    if (scene_)
        QCoreApplication::sendEvent(scene_, event);
}

void HostWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (scene_)
        QCoreApplication::sendEvent(scene_, event);
}

void HostWindow::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), colour_);
}

void HostWindow::resizeEvent(QResizeEvent* event)
{
    if (scene_)
        scene_->setGeometry(QRect(QPoint(), event->size()));
}
