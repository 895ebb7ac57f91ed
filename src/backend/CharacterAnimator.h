// Procedural moves of the low-poly characters. A character is the mesh renderers under an object
// with an AnimationController: its "Speed" float drives a walk (the body bobs, legs and arms
// swing in opposite phase), its "Attack" trigger a swing of the arms, its "Hit" trigger a recoil
// and a flash. The renderer asks for each part's extra transform; scene nodes are never moved.
#pragma once

#include <glm/glm.hpp>
#include <unordered_map>

namespace platform {
class AnimationController;
class Scene;
}  // namespace platform

namespace backend {

// Which part of a character a mesh is, told from where it sits in the character's space: parts
// off the centre line are limbs, legs in the lower third of the parts' height, arms above.
enum class Limb { Body, LeftLeg, RightLeg, LeftArm, RightArm };

struct CharacterMotion {
    float walkPhase = 0.0f;    // [Units: rad]
    float stride = 0.0f;       // eased walk amount [Limit: 0 standing to 1 full stride]
    float attackTime = -1.0f;  // [Units: s] since the attack began; < 0 when none plays
    float hitTime = -1.0f;     // [Units: s] since the hit; < 0 when none plays
    float lowestPart = 0.0f;   // [Units: m] height of the lowest and highest part centres in
    float highestPart = 0.0f;  // the character's space, for telling legs from arms
};

struct CharacterTuning {
    float fullStrideSpeed = 1.0f;  // "Speed" at which the stride is full [Units: m/s] [Limit: > 0]
    float stepsPerSecond = 1.6f;   // walk cycles a second at full stride [Units: Hz] [Limit: > 0]
    float strideEase = 0.12f;      // time to follow a change of speed [Units: s] [Limit: >= 0]
    float legSwing = 32.0f;        // [Units: degrees] [Limit: 0 to 90]
    float armSwing = 26.0f;        // [Units: degrees] [Limit: 0 to 90]
    float bob = 0.07f;             // body lift at each step [Units: m] [Limit: >= 0]
    float attackSeconds = 0.35f;   // [Units: s] [Limit: > 0]
    float hitSeconds = 0.3f;       // [Units: s] [Limit: > 0]
};

class CharacterAnimator {
public:
    explicit CharacterAnimator(CharacterTuning tuning = {}) : tuning_(tuning) {}

    // Advances every active, enabled controller of the scene by dt seconds, starting the moves
    // its triggers ask for (consuming them); forgets characters that are gone.
    void Advance(const platform::Scene& scene, float dt);
    // The motion of a character this frame; nullptr when it does not animate.
    const CharacterMotion* MotionOf(const platform::AnimationController& controller) const;
    void Clear() { motions_.clear(); }

    Limb Classify(const CharacterMotion& motion, glm::vec3 partCentre) const;
    // The extra transform of a part in the character's space; `pivot` is where the part hangs
    // from (the top of a limb).
    glm::mat4 Pose(const CharacterMotion& motion, Limb limb, glm::vec3 pivot) const;
    // How white a hit character flashes. [Limit: 0 to 1]
    float HitFlash(const CharacterMotion& motion) const;

private:
    CharacterTuning tuning_;
    std::unordered_map<const platform::AnimationController*, CharacterMotion> motions_;
};

}  // namespace backend
