// Runs the tweens of the engine once per frame, in the order they were played. A tween played
// before the tween pass advances in it; one played during the pass waits for the next.
#pragma once

#include <vector>

#include "platform/Tween.h"

namespace platform {

class SceneNode;
class SceneObject;

class TweenManager {
public:
    Tween& Play(TweenPtr tween);
    void Kill(TweenId id);
    // Stops, without their completions, the tweens aimed at the target and the sequences
    // that hold such a tween.
    void KillTarget(const void* target);
    void KillTarget(const SceneNode& node) { KillTarget(static_cast<const void*>(&node)); }
    void KillOwnedBy(const SceneObject& owner);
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
