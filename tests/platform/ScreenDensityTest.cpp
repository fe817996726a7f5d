/*
 * Checks that the density read for a window, or for no window, comes from the matching screen, and
 * that one override replaces both answers until it is reset.
 */
#include "support/GameTest.h"

#include "platform/input/ScreenDensity.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using ScreenDensityTest = GameTest;

TEST_F(ScreenDensityTest, TheScreenReportsItsDensityUnlessATestOverridesIt)
{
    const QScreen* screen = QuickWindow()->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(ScreenDensity::DotsPerInch(QuickWindow()), float(screen->physicalDotsPerInch()));
    EXPECT_FLOAT_EQ(ScreenDensity::DotsPerInch(), float(QGuiApplication::primaryScreen()->physicalDotsPerInch()));

    ScreenDensity::SetDotsPerInch(480);
    EXPECT_FLOAT_EQ(ScreenDensity::DotsPerInch(QuickWindow()), 480);
    EXPECT_FLOAT_EQ(ScreenDensity::DotsPerInch(), 480);
    // Without this reset the last check would still read 480.
    ScreenDensity::ResetDotsPerInch();
    EXPECT_FLOAT_EQ(ScreenDensity::DotsPerInch(QuickWindow()), float(screen->physicalDotsPerInch()));
}

} // namespace
