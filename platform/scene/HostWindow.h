#pragma once

#include <QColor>
#include <QRasterWindow>

// A plain top-level window that needs no GL driver, so it can be shown (and
// mapped) before the scene's window has loaded one. The scene's window is then
// embedded in it as a child that always fills it; until then it shows its colour.
class HostWindow : public QRasterWindow {
public:
    HostWindow(const QColor& colour, const QSize& size);

    // Makes `scene` a child filling this window, shows it and takes its title.
    void Embed(QWindow* scene);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The host keeps the keyboard focus the window system gives a top-level
    // window: its keys are the scene's.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QColor colour_;
    QWindow* scene_ = nullptr;
};
