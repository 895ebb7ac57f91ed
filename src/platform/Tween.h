// A tween moves one value of a target from where it stands when the tween begins to an end
// value over a duration. Tweens are built with the factories below and played by a component
// (Component::PlayTween), or put into a Sequence. The target key is what "stop the tweens of a
// target" matches; the target's object is what the tween writes to, and the owner (the object
// of the component that played it) what its completion belongs to: when either is destroyed,
// the tween ends without its completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Ease.h"

namespace platform {

class SceneNode;
class SceneObject;

using TweenId = std::uint64_t;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }

    TweenId Id() const { return id_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    const void* Target() const { return target_; }
    SceneObject* TargetObject() const { return targetObject_; }
    SceneObject* Owner() const { return owner_; }

    // True when this tween (or one nested in it) aims at the target, or ends with the object
    // (its target's object or its owner).
    virtual bool Involves(const void* target, const SceneObject* object) const;

    // Moves the tween's clock forward; runs the completion when it reaches the end.
    void Advance(float dt);
    void Kill() { killed_ = true; }

protected:
    Tween(float duration, const void* target, SceneObject* targetObject)
        : duration_(duration > 0.0f ? duration : 0.0f), target_(target), targetObject_(targetObject) {}

    // Captures the start value, once, at the first advance.
    virtual void Begin() {}
    // Writes the value for eased progress p (linear progress t, for sequences' clocks).
    virtual void Apply(float p, float t) = 0;

    float duration_;
    Ease ease_ = kDefaultEase;

private:
    friend class TweenManager;
    friend class Sequence;

    TweenId id_ = 0;
    float elapsed_ = 0.0f;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    const void* target_;
    SceneObject* targetObject_;
    SceneObject* owner_ = nullptr;  // set when played
    std::function<void()> onComplete_;
};

using TweenPtr = std::unique_ptr<Tween>;

// A value tween over plain accessors: the building block of every factory below.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerp = std::function<T(const T&, const T&, float)>;

    ValueTween(Getter get, Setter set, T end, float duration, Lerp lerp, const void* target,
               SceneObject* targetObject)
        : Tween(duration, target, targetObject),
          get_(std::move(get)),
          set_(std::move(set)),
          lerp_(std::move(lerp)),
          end_(end) {}

protected:
    void Begin() override { start_ = get_(); }
    void Apply(float p, float) override { set_(lerp_(start_, end_, p)); }

private:
    Getter get_;
    Setter set_;
    Lerp lerp_;
    T start_{};
    T end_;
};

template <class T>
T LerpValue(const T& a, const T& b, float p) {
    return a + (b - a) * p;
}

// A plain value: float, vec2, vec3 or vec4 (colours). target/targetObject as the class comment
// says; a value of nothing in the scene has neither and ends with its owner only.
template <class T>
TweenPtr ValueTo(std::function<T()> get, std::function<void(const T&)> set, T end,
                 float duration, const void* target = nullptr, SceneObject* targetObject = nullptr) {
    return std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration,
                                           &LerpValue<T>, target, targetObject);
}

TweenPtr FloatTo(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration, const void* target = nullptr, SceneObject* targetObject = nullptr);

// Scene-node tweens; the node is the target.
TweenPtr MoveTo(SceneNode& node, glm::vec3 world, float duration);
TweenPtr LocalMoveTo(SceneNode& node, glm::vec3 local, float duration);
// An arc: horizontal motion follows the ease; `jumps` hops of `height` ride on top.
TweenPtr JumpTo(SceneNode& node, glm::vec3 world, float height, int jumps, float duration);
TweenPtr LocalJumpTo(SceneNode& node, glm::vec3 local, float height, int jumps, float duration);
TweenPtr ScaleTo(SceneNode& node, glm::vec3 scale, float duration);
TweenPtr ScaleTo(SceneNode& node, float uniformScale, float duration);
TweenPtr RotateTo(SceneNode& node, glm::quat world, float duration);
TweenPtr RotateToEuler(SceneNode& node, glm::vec3 worldDegrees, float duration);
TweenPtr LocalRotateTo(SceneNode& node, glm::quat local, float duration);
TweenPtr LookAtTween(SceneNode& node, glm::vec3 worldPoint, float duration);

// The height of the arc at progress p in [0, 1] for `jumps` hops of `height`.
float JumpArc(float p, float height, int jumps);

}  // namespace platform
