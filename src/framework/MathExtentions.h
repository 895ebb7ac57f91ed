#pragma once

#include <glm/vec2.hpp>

#include "platform/Random.h"

namespace Corvane {

struct MathExtentions {
    // (value - min) / (max - min).
    static float GetPercentOfValueInRange(float value, float min, float max) {
        return (value - min) / (max - min);
    }
    // A float between the vector's two components, both included.
    static float RandomInRange(glm::vec2 range, platform::Random& random) {
        return random.Range(range.x, range.y);
    }
};

}  // namespace Corvane
