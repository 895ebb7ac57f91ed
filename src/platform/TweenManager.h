// Runs the tweens of the engine once per frame, in the order they were played. A tween played
// before the tween pass advances in it; one played during the pass waits for the next. Every
// tween is played with an owner, as a routine is started by one, and ends with it.
#pragma once

#include <vector>

#include "platform/Tween.h"

namespace platform {

class SceneNode;
class SceneObject;

class TweenManager {
public:
    // The owner is the object whose code the tween's completion runs (Component::PlayTween
    // passes its own); its destruction, or that of the target's object, ends the tween.
    Tween& Play(TweenPtr tween, SceneObject& owner);
    void Kill(TweenId id);
    // Stops, without their completions, the tweens aimed at the target and the sequences
    // that hold such a tween.
    void KillTarget(const void* target);
    void KillTarget(const SceneNode& node) { KillTarget(static_cast<const void*>(&node)); }
    // Stops, without their completions, the tweens that end with the object: those it owns
    // and those aimed at something of it (the engine calls it when the object is destroyed).
    void KillInvolving(const SceneObject& object);
    bool IsTweening(const void* target) const;
    void Clear();

    void Advance(float dt);
    std::size_t Count() const;

private:
    std::vector<TweenPtr> active_;
    std::vector<TweenPtr> incoming_;
    TweenId nextId_ = 0;
    bool advancing_ = false;
};

}  // namespace platform
