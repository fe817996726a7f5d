#include "support/GameTest.h"

#include "platform/scene/Scene.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct WindowShape {
    const char* name;
    QSize size;
};

} // namespace

// The shipped main window, with the background view built on its canvas as
// the background group holds it.
class MainWindowLayout : public GameTest, public testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        QQmlComponent main(&Engine(), Scene::TemplateUrl(QStringLiteral("Main")));
        window_.reset(qobject_cast<QQuickWindow*>(main.create()));
        ASSERT_TRUE(window_) << main.errorString().toStdString();
        canvas_ = window_->findChild<QQuickItem*>(QStringLiteral("Canvas"));
        ASSERT_TRUE(canvas_);
    }

    void TearDown() override
    {
        window_.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* canvas_ = nullptr;
};

// The screens keep the portrait canvas, whole and centred; the background
// alone reaches out to the window's edges, and nothing above it cuts it off.
TEST_P(MainWindowLayout, TheCanvasIsCentredAndTheBackgroundCoversTheWindow)
{
    QString error;
    auto* group = new QQuickItem(canvas_);
    group->setSize(canvas_->size());
    QQuickItem* background = Scene::Instantiate(QStringLiteral("Views/BackgroundView"), group, &error);
    ASSERT_TRUE(background) << error.toStdString();
    // Built at the shipped shape, then turned or resized as a phone or a desktop does it.
    window_->resize(GetParam().size);
    Step();

    const QRectF window(QPointF(0, 0), QSizeF(GetParam().size));
    const QRectF onCanvas = canvas_->mapRectToScene(QRectF(0, 0, 720, 1280));
    EXPECT_TRUE(window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(onCanvas)) << "the canvas is whole";
    EXPECT_NEAR(onCanvas.center().x(), window.center().x(), 0.5);
    EXPECT_NEAR(onCanvas.center().y(), window.center().y(), 0.5);
    EXPECT_TRUE(qFuzzyCompare(onCanvas.width(), window.width()) || qFuzzyCompare(onCanvas.height(), window.height()))
        << "the canvas fits the window";

    const QRectF covered = background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
    EXPECT_TRUE(covered.adjusted(-0.5, -0.5, 0.5, 0.5).contains(window))
        << "covered " << covered.x() << "," << covered.y() << " " << covered.width() << " x " << covered.height();
    for (const QQuickItem* item = background->parentItem(); item; item = item->parentItem())
        EXPECT_FALSE(item->clip()) << item->objectName().toStdString() << " clips the background";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainWindowLayout,
    testing::Values(WindowShape{"ShippedPortrait", {405, 720}}, WindowShape{"SmallPhone", {360, 640}},
        WindowShape{"TallPhone", {360, 780}}, WindowShape{"Landscape", {1280, 720}}),
    [](const testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });
