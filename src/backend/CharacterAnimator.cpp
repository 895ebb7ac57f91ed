/*
 * Keeps one motion record per animated character and turns it into part transforms. Advance runs
 * once a frame: it reads the controller's speed and triggers, moves the walk and the one-shot
 * timers on, and measures the height range of the parts. Classify then uses that range to name a
 * limb, and Pose and HitFlash read the timers without changing them, so they must follow Advance
 * within the frame.
 */
#include "backend/CharacterAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "backend/SceneLists.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/MeshRenderer.h"

namespace backend {

namespace {

using Kind = platform::AnimationController::Kind;
constexpr int kSpeed = platform::AnimationController::StringToHash("Speed");
constexpr int kAttack = platform::AnimationController::StringToHash("Attack");
constexpr int kHit = platform::AnimationController::StringToHash("Hit");
constexpr float kLimbOffset = 0.05f;  // parts closer to the centre line are the body [Units: m]

// Only declared parameters are read, so a character without a walk is not logged about.
bool Consume(platform::AnimationController& c, int id) {
    return c.HasParameter(id, Kind::Trigger) && c.ConsumeTrigger(id);
}

// 0 -> 1 -> 0 over the move's length; 0 when none plays.
float Arc(float time, float length) {
    // An idle move holds -1 and falls out here. For a 0.35 s attack the arc reaches 1 at 0.175 s.
    if (time < 0.0f || time > length) return 0.0f;
    return std::sin(glm::pi<float>() * time / length);
}

// Heights are taken in the root's space, so where the character stands or turns does not matter.
// With no renderers the previous values stay.
void MeasureParts(const platform::AnimationController& c, CharacterMotion& m) {
    const platform::SceneNode& root = c.Node();
    bool first = true;
    for (const auto* r : c.Object().GetComponentsInChildren<platform::MeshRenderer>()) {
        const float y = root.InverseTransformPoint(r->Node().Position()).y;
        m.lowestPart = first ? y : std::min(m.lowestPart, y);
        m.highestPart = first ? y : std::max(m.highestPart, y);
        first = false;
    }
}

void Step(platform::AnimationController& c, CharacterMotion& m, const CharacterTuning& t, float dt) {
    const float speed = c.HasParameter(kSpeed, Kind::Float) ? c.GetFloat(kSpeed) : 0.0f;
    const float wanted = std::clamp(std::abs(speed) / t.fullStrideSpeed, 0.0f, 1.0f);
    // The exponential makes the easing independent of the frame rate: after strideEase seconds
    // about 63% of the gap is closed. Zero ease would divide by zero, so it jumps straight to the
    // target.
    const float follow = t.strideEase > 0.0f ? 1.0f - std::exp(-dt / t.strideEase) : 1.0f;
    m.stride += (wanted - m.stride) * follow;
    // Slow walkers step slower, but not in proportion: at 1.6 cycles a second, a stride of 0.5
    // gives 1.2.
    const float cycles = t.stepsPerSecond * (0.5f + 0.5f * m.stride);
    // The eased stride only creeps towards zero, so a small threshold counts as standing and
    // resets the phase. The fmod keeps the phase within one turn, where a float stays precise.
    if (m.stride > 0.001f) m.walkPhase = std::fmod(m.walkPhase + glm::two_pi<float>() * cycles * dt,
                                                   glm::two_pi<float>());
    else m.walkPhase = 0.0f;
    // Running timers age before the triggers are read, so a new move starts at exactly 0 this
    // frame. A trigger during a running move restarts it.
    if (m.attackTime >= 0.0f) m.attackTime = m.attackTime + dt > t.attackSeconds ? -1.0f : m.attackTime + dt;
    if (m.hitTime >= 0.0f) m.hitTime = m.hitTime + dt > t.hitSeconds ? -1.0f : m.hitTime + dt;
    if (Consume(c, kAttack)) m.attackTime = 0.0f;
    if (Consume(c, kHit)) m.hitTime = 0.0f;
    MeasureParts(c, m);
}

}  // namespace

// Builds a fresh map from the controllers listed now and swaps it in, which is how vanished
// characters drop out. One that was disabled for a frame starts again from rest.
void CharacterAnimator::Advance(const platform::Scene& scene, float dt) {
    std::unordered_map<const platform::AnimationController*, CharacterMotion> next;
    // A disabled controller is not listed: it keeps its triggers for later.
    ForEachListedUnordered<platform::AnimationController>(scene, [&](platform::AnimationController& c) {
        const auto it = motions_.find(&c);
        CharacterMotion m = it != motions_.end() ? it->second : CharacterMotion{};
        Step(c, m, tuning_, dt);
        next.emplace(&c, m);
    });
    motions_.swap(next);
}

// The pointer is good only until the next Advance or Clear, which destroy the records.
const CharacterMotion* CharacterAnimator::MotionOf(const platform::AnimationController& c) const {
    const auto it = motions_.find(&c);
    return it == motions_.end() ? nullptr : &it->second;
}

Limb CharacterAnimator::Classify(const CharacterMotion& m, glm::vec3 centre) const {
    if (std::abs(centre.x) < kLimbOffset) return Limb::Body;
    // With part centres from 0 to 1.5 m, legs are those at or below 0.5 m.
    const float third = m.lowestPart + (m.highestPart - m.lowestPart) / 3.0f;
    const bool left = centre.x < 0.0f;  // +X is the character's right
    if (centre.y <= third) return left ? Limb::LeftLeg : Limb::RightLeg;
    return left ? Limb::LeftArm : Limb::RightArm;
}

glm::mat4 CharacterAnimator::Pose(const CharacterMotion& m, Limb limb, glm::vec3 pivot) const {
    // Scaling by stride fades the swing out as the character stops, so the limbs do not snap back.
    const float swing = std::sin(m.walkPhase) * m.stride;
    const float attack = Arc(m.attackTime, tuning_.attackSeconds);
    const float hit = Arc(m.hitTime, tuning_.hitSeconds);
    // The whole character: a bob at each step, a lunge into the attack, a recoil from a hit.
    glm::mat4 body = glm::translate(glm::mat4(1.0f),
                                    {0.0f, std::abs(std::cos(m.walkPhase)) * tuning_.bob * m.stride,
                                     0.15f * attack - 0.2f * hit});
    body = glm::rotate(body, glm::radians(8.0f * attack - 12.0f * hit), {1, 0, 0});
    float degrees = 0.0f;  // about the limb's pivot; negative brings the lower end forward (+Z)
    switch (limb) {
        case Limb::Body: return body;
        case Limb::LeftLeg: degrees = tuning_.legSwing * swing; break;
        case Limb::RightLeg: degrees = -tuning_.legSwing * swing; break;
        // The attack adds to the walk swing, and both arms come forward: at its peak the left by
        // 70 degrees, the right by 100.
        case Limb::LeftArm: degrees = -tuning_.armSwing * swing - 70.0f * attack; break;
        case Limb::RightArm: degrees = tuning_.armSwing * swing - 100.0f * attack; break;
    }
    // Read right to left: the pivot moves to the origin, the limb turns there and moves back, then
    // the body's own motion carries it along.
    return body * glm::translate(glm::mat4(1.0f), pivot) *
           glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0}) *
           glm::translate(glm::mat4(1.0f), -pivot);
}

float CharacterAnimator::HitFlash(const CharacterMotion& m) const {
    // Peaks at 0.6 halfway through the hit, so the character never turns fully white.
    return 0.6f * Arc(m.hitTime, tuning_.hitSeconds);
}

}  // namespace backend
