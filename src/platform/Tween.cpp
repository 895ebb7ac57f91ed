/*
 * Drives a tween's clock and builds the ready-made tweens for scene nodes. `Advance` captures the
 * start value on its first call, turns elapsed time into linear and eased progress, hands both to
 * `Apply`, and runs the completion once at the end. Most factories only pair a getter and a setter
 * with an interpolation function; jumps have their own class because they need both kinds of
 * progress.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneNode.h"
#include "platform/SceneObject.h"

namespace platform {

namespace {
// Frame deltas are floats; a tween due "exactly now" must not slip a frame.
constexpr float kSlack = 1e-5f;

// Gives the quaternion tweens one plain function to point at, since `glm::slerp` is an overloaded
// template.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float p) { return glm::slerp(a, b, p); }

class JumpTween : public Tween {
public:
    JumpTween(SceneNode& node, glm::vec3 end, float height, int jumps, float duration, bool local)
        : Tween(duration, &node, &node.Object()),
          node_(&node),
          end_(end),
          height_(height),
          jumps_(jumps),
          local_(local) {}

protected:
    // The start is read in the same space as `end_`, so the two can be blended directly.
    void Begin() override { start_ = local_ ? node_->LocalPosition() : node_->Position(); }
    void Apply(float p, float t) override {
        // Travel follows eased progress while the hops follow linear progress, so every hop takes
        // equal time whatever the ease.
        glm::vec3 v = start_ + (end_ - start_) * p;
        v.y += JumpArc(t, height_, jumps_);
        if (local_)
            node_->LocalPosition(v);
        else
            node_->Position(v);
    }

private:
    SceneNode* node_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float height_;
    int jumps_;
    bool local_;
};
}  // namespace

bool Tween::Involves(const void* target, const SceneObject* object) const {
    // Null arguments match nothing, so a search for a null target does not catch tweens that have
    // no target.
    return (target && target_ == target) || (object && (targetObject_ == object || owner_ == object));
}

void Tween::Advance(float dt) {
    if (killed_ || complete_) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    elapsed_ += dt;
    // Snapping to the exact duration makes the last `Apply` receive a progress of exactly 1. With
    // a duration of 1 s, an elapsed 0.999995 already counts as finished.
    if (elapsed_ + kSlack >= duration_) elapsed_ = duration_;
    // A zero duration would divide by zero; it goes straight to the end and completes on the first
    // advance.
    const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    Apply(Evaluate(ease_, t), t);
    // Checked after `Apply`, because a setter or a sequence's callback may kill this tween, and a
    // killed tween must not run its completion.
    if (killed_ || elapsed_ < duration_) return;
    // Set before the callback, so the callback sees a completed tween and a nested `Advance` does
    // nothing.
    complete_ = true;
    if (onComplete_) onComplete_();
}

float JumpArc(float p, float height, int jumps) {
    if (jumps <= 0 || p <= 0.0f || p >= 1.0f) return 0.0f;
    // The whole part of `u` counts finished hops and the fraction `f` is the place within the
    // current one, where 4f(1 - f) rises from 0 to 1 and back. With 2 jumps of height 3, p = 0.25
    // gives f = 0.5 and height 3, while p = 0.5 gives f = 0, a landing.
    const float u = p * static_cast<float>(jumps);
    const float f = u - std::floor(u);
    return height * 4.0f * f * (1.0f - f);
}

TweenPtr FloatTo(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration, const void* target, SceneObject* targetObject) {
    return std::make_unique<ValueTween<float>>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, duration,
        &LerpValue<float>, target, targetObject);
}

TweenPtr MoveTo(SceneNode& node, glm::vec3 world, float duration) {
    // The accessors hold the node by reference, so it must outlive any advance of the tween.
    // Passing its object as well lets `Involves` find the tween by that object.
    return std::make_unique<ValueTween<glm::vec3>>(
        [&node] { return node.Position(); }, [&node](const glm::vec3& v) { node.Position(v); },
        world, duration, &LerpValue<glm::vec3>, &node, &node.Object());
}

TweenPtr LocalMoveTo(SceneNode& node, glm::vec3 local, float duration) {
    return std::make_unique<ValueTween<glm::vec3>>(
        [&node] { return node.LocalPosition(); },
        [&node](const glm::vec3& v) { node.LocalPosition(v); }, local, duration,
        &LerpValue<glm::vec3>, &node, &node.Object());
}

TweenPtr JumpTo(SceneNode& node, glm::vec3 world, float height, int jumps, float duration) {
    return std::make_unique<JumpTween>(node, world, height, jumps, duration, false);
}

TweenPtr LocalJumpTo(SceneNode& node, glm::vec3 local, float height, int jumps, float duration) {
    return std::make_unique<JumpTween>(node, local, height, jumps, duration, true);
}

TweenPtr ScaleTo(SceneNode& node, glm::vec3 scale, float duration) {
    return std::make_unique<ValueTween<glm::vec3>>(
        [&node] { return node.LocalScale(); }, [&node](const glm::vec3& v) { node.LocalScale(v); },
        scale, duration, &LerpValue<glm::vec3>, &node, &node.Object());
}

TweenPtr ScaleTo(SceneNode& node, float uniformScale, float duration) {
    return ScaleTo(node, glm::vec3(uniformScale), duration);
}

TweenPtr RotateTo(SceneNode& node, glm::quat world, float duration) {
    return std::make_unique<ValueTween<glm::quat>>(
        [&node] { return node.Rotation(); }, [&node](const glm::quat& q) { node.Rotation(q); },
        world, duration, &Slerp, &node, &node.Object());
}

TweenPtr RotateToEuler(SceneNode& node, glm::vec3 worldDegrees, float duration) {
    return RotateTo(node, QuatFromEuler(worldDegrees), duration);
}

TweenPtr LocalRotateTo(SceneNode& node, glm::quat local, float duration) {
    return std::make_unique<ValueTween<glm::quat>>(
        [&node] { return node.LocalRotation(); },
        [&node](const glm::quat& q) { node.LocalRotation(q); }, local, duration, &Slerp, &node,
        &node.Object());
}

TweenPtr LookAtTween(SceneNode& node, glm::vec3 worldPoint, float duration) {
    // The end rotation is fixed here from the node's present position, while the start is read
    // when the tween begins. If the node moves in between, as it can when this waits in a
    // sequence, the aim is not recomputed.
    const glm::quat end = LookRotation(worldPoint - node.Position());
    return RotateTo(node, end, duration);
}

}  // namespace platform
