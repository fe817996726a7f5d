#pragma once

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// What the render checks read off a grab of the window.

// Render checks draw only on a real display.
inline bool OnXcb()
{
    return QGuiApplication::platformName() == u"xcb";
}

// `Base` whose tests run only on a real display: elsewhere they are skipped
// before `Base` sets anything up, and nothing is torn down. A fixture that
// sets up more returns when IsSkipped() after calling this SetUp.
template <class Base>
class OnTheDisplay : public Base {
protected:
    void SetUp() override
    {
        if (!OnXcb())
            GTEST_SKIP() << "render checks need a real display (xcb), not "
                         << qPrintable(QGuiApplication::platformName());
        Base::SetUp();
    }

    void TearDown() override
    {
        if (OnXcb())
            Base::TearDown();
    }
};

// A fixture on the display whose window is shown from the start, with a grab
// of the window after one more frame.
template <class Base>
class ShownOnTheDisplay : public OnTheDisplay<Base> {
protected:
    void SetUp() override
    {
        OnTheDisplay<Base>::SetUp();
        if (this->IsSkipped())
            return;
        this->ShowOnTheDisplay();
    }

    QImage Grab()
    {
        this->Step();
        return this->QuickWindow()->grabWindow();
    }
};

// Where the checks keep their screenshots to be looked at.
inline QString ArtifactFolder()
{
    const QString folder = qEnvironmentVariable("JIGSAW_ARTIFACT_DIR");
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("artifacts")) : folder;
}

// Keeps `shot` as `file` among the artifacts; whether it was written.
inline bool SaveArtifact(const QImage& shot, const QString& file)
{
    QDir().mkpath(ArtifactFolder());
    return shot.save(QDir(ArtifactFolder()).filePath(file));
}

// The largest difference of the two colours in one channel.
inline int Distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The share of the pixels of `area` on the shot within `tolerance` of `colour`; every second pixel is compared.
inline double ShareOf(const QImage& shot, QRect area, QColor colour, int tolerance = 24)
{
    int like = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            ++all;
            like += Distance(shot.pixelColor(x, y), colour) <= tolerance;
        }
    return all ? double(like) / all : 0.0;
}

// The mean colour of a rectangle of an image.
inline QColor Mean(const QImage& image, QRect area)
{
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    return count ? QColor(int(red / count), int(green / count), int(blue / count)) : QColor();
}

// `over` drawn with its alpha on the opaque `under`.
inline QColor Blend(QColor over, QColor under)
{
    const double a = over.alphaF();
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a), over.greenF() * a + under.greenF() * (1 - a),
        over.blueF() * a + under.blueF() * (1 - a));
}

// The item's rectangle on the shot, clipped to the shot.
inline QRect OnShot(const QImage& shot, const QQuickItem* item)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(scene.topLeft() * ratio, scene.bottomRight() * ratio).toRect().intersected(shot.rect());
}
