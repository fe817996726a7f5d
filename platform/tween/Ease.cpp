/*
 * Bends progress along a curve fixed at 0 and 1: OutQuad turns 0.5 into 0.75.
 */
#include "platform/tween/Ease.h"

#include <cmath>

float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    }
    return t;
}
