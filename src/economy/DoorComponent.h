// A cell's door: unlocked, its leaf swings open away from the player or an enemy walking up
// and shut when they leave, never blocking; locked, it stays shut and solid, with police
// guards and the refill countdown in front of it when the cell is waiting for new loot.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Collider;
class SceneNode;
class SceneObject;
class UIText;
}  // namespace platform

namespace Corvane {
class CollisionListener;
}

namespace Source::Scripts::Components {

class DoorComponent : public platform::Component {
public:
    platform::SceneNode* door = nullptr;         // the leaf, swung in local space
    platform::Collider* doorColl = nullptr;      // solid only while locked (and shut)
    Corvane::CollisionListener* trigger = nullptr;  // the doorway; its object is active only while unlocked
    std::vector<platform::SceneObject*> polices;
    platform::SceneObject* timer = nullptr;
    platform::UIText* timerText = nullptr;
    float durationDoor = 0.4f;    // one swing [Units: s] [Limit: >= 0]
    float durationPolice = 0.4f;  // the guards' and timer's pop-in and pop-out [Units: s] [Limit: >= 0]
    int doorAnimAngle = 90;       // how far the leaf swings [Units: degrees] [Limit: 0 to 180]
    bool open = false;            // from the start of an opening swing to the end of the next closing one

    void Init();
    void UnlockDoor();
    void LockDoor(bool needPolice);
    // Whole seconds, the fraction dropped: 12.9 shows "12s".
    void SetTimer(float value);
    void OpenAnim(platform::SceneNode& other);
    void CloseAnim(platform::SceneNode& other);
    void Animate(platform::SceneNode* target, int angle, std::function<void()> startCallback = {},
                 std::function<void()> endCallback = {});

    bool IsLocked() const;

    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ScaleGuards(float scale, bool popIn);
};

}  // namespace Source::Scripts::Components
