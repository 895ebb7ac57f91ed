// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress.
#pragma once

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBounce, OutBounce };

// What a tween uses when nobody sets an ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace platform
