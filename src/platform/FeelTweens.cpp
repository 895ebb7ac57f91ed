/*
 * Builds each motion from two tweens in a Sequence, one to the extreme and one to the rest value,
 * with the given seconds split between them by kOutShare.
 */
#include "platform/FeelTweens.h"

#include "platform/SceneNode.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/render/FollowCameraRig.h"

namespace platform {

namespace {
constexpr float kOutShare = 0.3f;  // of the motion spent going out; the rest settles back

TweenPtr OutAndBack(TweenPtr out, TweenPtr back) {
    auto s = std::make_unique<Sequence>();
    s->Append(std::move(out));
    s->Append(std::move(back));
    return s;
}
}  // namespace

TweenPtr Squash(SceneNode& node, glm::vec3 rest, float amount, float seconds) {
    // For a rest of (1, 1, 1) and an amount of 0.15 this is (1.15, 0.85, 1.15). Over 0.5 s, 0.15 s
    // goes out and 0.35 s back.
    const glm::vec3 squashed = rest * glm::vec3(1.0f + amount, 1.0f - amount, 1.0f + amount);
    return OutAndBack(ScaleTo(node, squashed, seconds * kOutShare), ScaleTo(node, rest, seconds * (1.0f - kOutShare)));
}

TweenPtr Punch(SceneNode& node, glm::vec3 rest, float peak, float seconds) {
    return OutAndBack(ScaleTo(node, rest * peak, seconds * kOutShare), ScaleTo(node, rest, seconds * (1.0f - kOutShare)));
}

TweenPtr Nudge(FollowCameraRig& rig, glm::vec3 push, float seconds) {
    // Both lambdas hold the rig by reference, so it must outlive the tween.
    const auto get = [&rig] { return rig.Nudge(); };
    const auto set = [&rig](const glm::vec3& v) { rig.Nudge(v); };
    return OutAndBack(ValueTo<glm::vec3>(get, set, push, seconds * kOutShare, &rig, &rig.Object()),
                      ValueTo<glm::vec3>(get, set, glm::vec3(0.0f), seconds * (1.0f - kOutShare), &rig, &rig.Object()));
}

}  // namespace platform
