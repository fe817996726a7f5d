#pragma once

class QWindow;

// The screen's density, for scaling distances measured in physical pixels
// (drag thresholds) to what a finger covers.
class ScreenDensity {
public:
    // Physical dots per inch of the screen showing `window` (the primary screen
    // when none is given); the override when one is set; 0 when there is no screen.
    static float DotsPerInch(const QWindow* window = nullptr);

    // Replaces the screen's value until ResetDotsPerInch (tests).
    static void SetDotsPerInch(float dotsPerInch);
    static void ResetDotsPerInch();
};
