#include "services/RateMePrompt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

QString ArtifactFolder()
{
    const QString folder = qEnvironmentVariable("JIGSAW_ARTIFACT_DIR");
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("artifacts")) : folder;
}

int Distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

// The rate-me question in a real window drawn by the GPU.
class RenderCheckRateMe : public RateMePromptTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb")
            GTEST_SKIP() << "render checks need a real display (xcb), not "
                         << qPrintable(QGuiApplication::platformName());
        RateMePromptTest::SetUp();
        ShowOnTheDisplay();
    }

    void TearDown() override
    {
        if (QGuiApplication::platformName() == u"xcb")
            RateMePromptTest::TearDown();
    }

    // The item's rectangle on the grab.
    static QRect OnShot(const QImage& shot, QQuickItem* item)
    {
        const qreal ratio = shot.devicePixelRatio();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(scene.topLeft() * ratio, scene.bottomRight() * ratio).toRect().intersected(shot.rect());
    }
};

// The red "no" button sits left of the blue "yes" button, side by side on the panel.
TEST_F(RenderCheckRateMe, TheQuestionShowsTheRedButtonLeftOfTheBlueOne)
{
    StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(ArtifactFolder());
    EXPECT_TRUE(shot.save(QDir(ArtifactFolder()).filePath(QStringLiteral("rate_me_question.png"))));

    QQuickItem* no = ButtonLabelled(question, Config().textNoGreat);
    QQuickItem* yes = ButtonLabelled(question, Config().textGreat);
    ASSERT_TRUE(no && yes);
    const QRect red = OnShot(shot, no);
    const QRect blue = OnShot(shot, yes);
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty());
    EXPECT_LT(red.right(), blue.left()) << "red first, on the left";
    EXPECT_EQ(red.center().y(), blue.center().y()) << "on one row";
    EXPECT_TRUE(OnShot(shot, Named(question, QStringLiteral("Panel"))).contains(red.united(blue)));

    // Beside the label, inside the rounded corners: the button's own colour.
    const int inset = red.height() / 4;
    EXPECT_LT(Distance(shot.pixelColor(red.left() + inset, red.center().y()), QColor(0xd6, 0x45, 0x50)), 8);
    EXPECT_LT(Distance(shot.pixelColor(blue.left() + inset, blue.center().y()), QColor(0x3a, 0x86, 0xc8)), 8);
    EXPECT_LT(Distance(shot.pixelColor(blue.right() - inset, blue.center().y()), QColor(0x3a, 0x86, 0xc8)), 8);
}
