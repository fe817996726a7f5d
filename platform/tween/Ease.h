#pragma once

// Easing curves: progress 0..1 in, eased progress out.
enum class Ease { Linear, OutQuad, InCirc };

float Evaluate(Ease ease, float progress);
