// Marks a place the player is shown the way to: while its object is active and the place lies
// outside the view, the screen's UI draws an arrow at the screen's edge towards it.
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace platform {

class SceneNode;

class OffScreenPointer : public Component {
public:
    OffScreenPointer() = default;
    OffScreenPointer(const OffScreenPointer& other) = default;

    const SceneNode* Target() const { return target_; }
    // nullptr: nothing to point at.
    void Target(const SceneNode* target) { target_ = target; }

    void RemapReferences(const CloneMap& map) override;
    // Listed in the scene while enabled, for the UI's drawing.
    void OnEnable() override { GetScene().Track(*this, true); }
    void OnDisable() override { GetScene().Track(*this, false); }

private:
    const SceneNode* target_ = nullptr;
};

}  // namespace platform
