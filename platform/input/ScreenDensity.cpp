/*
 * Answers density queries from a process-wide override if one is set, otherwise from the window's
 * screen or the primary one.
 */
#include "platform/input/ScreenDensity.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace {

// An optional rather than a plain number, so an override of 0 still counts as set.
std::optional<float> dotsPerInchOverride;

} // namespace

float ScreenDensity::DotsPerInch(const QWindow* window)
{
    if (dotsPerInchOverride)
        return *dotsPerInchOverride;
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? float(screen->physicalDotsPerInch()) : 0.0f;
}

void ScreenDensity::SetDotsPerInch(float dotsPerInch)
{
    dotsPerInchOverride = dotsPerInch;
}

void ScreenDensity::ResetDotsPerInch()
{
    dotsPerInchOverride.reset();
}
