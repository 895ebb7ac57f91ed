/*
 * Swings a cell's door for visitors and locks it between visits. Once Init has subscribed to the
 * doorway trigger, entering and leaving lead to OpenAnim and CloseAnim, which both turn the leaf
 * through Animate. Locking switches the trigger's object off, which stops visitors from working
 * the door and also serves as the record that it is locked. The open flag is shared by all these
 * paths and changes only in the callbacks passed to Animate.
 */
#include "economy/DoorComponent.h"

#include <cmath>
#include <string>

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "framework/CollisionListener.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneNode.h"
#include "platform/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIText.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Components {

namespace {
// The leaf hangs flipped about z: its rest rotation is (0, 0, 180).
constexpr float kLeafRoll = 180.0f;  // [Units: degrees]
}  // namespace

// The trigger must be set before this runs, while the timer may be null. Guards and timer start at
// scale 0, the hidden state that ScaleGuards later grows from.
void DoorComponent::Init() {
    subscriptions += trigger->TriggerEnterEvent.Subscribe(this, &DoorComponent::OpenAnim);
    subscriptions += trigger->TriggerExitEvent.Subscribe(this, &DoorComponent::CloseAnim);
    for (platform::SceneObject* guard : polices) guard->Node().LocalScale(0.0f);
    if (timer) timer->Node().LocalScale(0.0f);
}

void DoorComponent::Animate(platform::SceneNode* target, int angle, std::function<void()> startCallback,
                            std::function<void()> endCallback) {
    // Runs at once, before the swing is created, so a flag set here already holds for anything
    // that happens during the swing.
    if (startCallback) startCallback();
    // Away from the visitor: one coming from lower z pushes the leaf the other way.
    if (target && target->Position().z - Node().Position().z < 0.0f) angle = -angle;
    const glm::quat end = platform::QuatFromEuler({0.0f, static_cast<float>(angle), kLeafRoll});
    platform::TweenPtr swing = platform::LocalRotateTo(*door, end, durationDoor);
    swing->SetEase(platform::Ease::Linear);
    if (endCallback) swing->OnComplete(std::move(endCallback));
    PlayTween(std::move(swing));
}

void DoorComponent::OpenAnim(platform::SceneNode& other) {
    const platform::SceneObject& visitor = other.Object();
    const bool comes = visitor.GetComponent<PlayerComponent>() || visitor.GetComponent<EnemyComponent>();
    // While the door is open a second visitor changes nothing, so the leaf is not swung again
    // towards the other side.
    if (!comes || open) return;
    if (visitor.GetComponent<PlayerComponent>()) platform::PlaySound(GetEngine(), "door");
    Animate(&other, doorAnimAngle, [this] { open = true; });
}

void DoorComponent::CloseAnim(platform::SceneNode& other) {
    const platform::SceneObject& visitor = other.Object();
    // The player always shuts it behind them; an enemy only a door that is open.
    if (visitor.GetComponent<PlayerComponent>() || (visitor.GetComponent<EnemyComponent>() && open))
        Animate(nullptr, 0, {}, [this] { open = false; });
}

// The lock counts from the first line, as IsLocked reads the trigger's state, but the doorway
// turns solid only when the swing ends, durationDoor later.
void DoorComponent::LockDoor(bool needPolice) {
    trigger->Object().SetActive(false);
    if (open) platform::PlaySound(GetEngine(), "door");  // slammed shut behind the player
    // Solid only once fully shut, so it never closes on someone in the doorway mid-swing.
    Animate(nullptr, 0, {}, [this] {
        doorColl->Enabled(true);
        open = false;
    });
    if (needPolice) ScaleGuards(1.0f, true);
}

// The leaf is left shut; it is the next visitor entering the trigger who opens it. Guards shrink
// away even if none were called for, which leaves them at 0.
void DoorComponent::UnlockDoor() {
    trigger->Object().SetActive(true);
    doorColl->Enabled(false);
    ScaleGuards(0.0f, false);
}

void DoorComponent::SetTimer(float value) {
    // Going through an integer also avoids the six decimals std::to_string prints for a float.
    if (timerText) timerText->Text(std::to_string(static_cast<long long>(std::trunc(value))) + "s");
}

bool DoorComponent::IsLocked() const { return !trigger->Object().ActiveSelf(); }

void DoorComponent::ScaleGuards(float scale, bool popIn) {
    const platform::Ease ease = popIn ? platform::Ease::OutBounce : platform::Ease::InBounce;
    const auto pop = [&](platform::SceneObject& o) {
        platform::TweenPtr t = platform::ScaleTo(o.Node(), scale, durationPolice);
        t->SetEase(ease);
        PlayTween(std::move(t));
    };
    if (timer) pop(*timer);
    for (platform::SceneObject* guard : polices) pop(*guard);
}

// A copied door must point at its own parts and not at those of the door it was copied from, so a
// new pointer field to a part of the door needs a line here.
void DoorComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(door);
    map.Remap(doorColl);
    map.Remap(trigger);
    map.Remap(polices);
    map.Remap(timer);
    map.Remap(timerText);
}

}  // namespace Source::Scripts::Components
