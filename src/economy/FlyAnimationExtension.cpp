/*
 * Plays the short flights of loot items, using items borrowed from the shared pool in the game
 * data. Flights between two places go through Launch, which takes an item, dresses it as the
 * wanted type and plays a hop; a flight to the player animates an item that already exists. An
 * item goes back to the pool when it lands, before the caller's callback runs, except in the
 * variant that returns the item to its caller. Every animation is played under an owner object.
 */
#include "economy/FlyAnimationExtension.h"

#include "economy/ItemComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/TweenManager.h"

namespace Source::Scripts::Extensions {

namespace {

using Components::ItemComponent;

constexpr float kJumpHeight = 1.5f;  // [Units: m]
// Also counted by LandWithoutItem, so a flight without an item takes as long as one with it.
constexpr float kAppearSeconds = 0.1f;
constexpr float kStartHeight = 2.5f;  // above the start point [Units: m]

// Undoes what a flight or an earlier use changed, so the next taker gets an item with its collider
// on and free collecting off. Call it once per flight: an item listed twice could be handed to two
// users.
void ReturnToPool(ItemComponent& item) {
    item.Object().SetActive(false);
    item.CanCollectEverywhere(false);
    item.SetColliderStatus(true);
    Corvane::Bootstrap::GameData()->lootPool.push_back(&item);
}

ItemComponent* TakeFromPool() {
    ItemComponent* item = ItemComponent::TakeFromPool(Corvane::Bootstrap::GameData()->lootPool);
    // The pool is sized for the busiest moment; running dry skips a decoration only.
    if (!item) platform::DebugLog().Write("LOOT", "the loot pool is empty: a flight is skipped");
    return item;
}

// Steps 1 to 6 of a flight from a place: the item hops from start to end and shrinks to 0.25.
ItemComponent* Launch(platform::SceneObject& owner, LootType type, glm::vec3 start, glm::vec3 end,
                      float flyDuration, std::function<void()> onLanded) {
    // May be null; nothing has been changed by then, and the caller decides what happens to the
    // landing callback.
    ItemComponent* item = TakeFromPool();
    if (!item) return nullptr;
    platform::Engine& engine = item->GetEngine();
    platform::Random& random = engine.Rng();
    item->SetColliderStatus(false);
    item->SetModel(type);
    platform::SceneNode& node = item->Node();
    // Scale, position and rotation are all set before the item is made active, so it never shows
    // at the place or size of its last use.
    node.LocalScale(0.0f);
    // Each random draw has its own statement because C++ does not fix the order in which function
    // arguments are evaluated. This way the same random sequence always gives the same flight.
    const float a = random.Range(-FlyAnimationExtension::_randomConst, FlyAnimationExtension::_randomConst);
    const float b = random.Range(-FlyAnimationExtension::_randomConst, FlyAnimationExtension::_randomConst);
    node.Position(start + glm::vec3(a, kStartHeight, b));
    const float rx = static_cast<float>(random.Range(0, 360));
    const float ry = static_cast<float>(random.Range(0, 360));
    const float rz = static_cast<float>(random.Range(0, 360));
    node.EulerAngles({rx, ry, rz});
    item->Object().SetActive(true);
    const float c = random.Range(-FlyAnimationExtension::_randomConst, FlyAnimationExtension::_randomConst);
    const float d = random.Range(-FlyAnimationExtension::_randomConst, FlyAnimationExtension::_randomConst);
    // The item first grows to half size, then hops and shrinks at the same time. With a
    // flyDuration of 0.5 the landing comes after 0.1 + 0.5 = 0.6 seconds.
    auto seq = std::make_unique<platform::Sequence>();
    seq->Append(platform::ScaleTo(node, 0.5f, kAppearSeconds));
    seq->Append(platform::JumpTo(node, end + glm::vec3(c, 0.0f, d), kJumpHeight, 1, flyDuration));
    seq->Join(platform::ScaleTo(node, 0.25f, flyDuration));
    if (onLanded) seq->OnComplete(std::move(onLanded));
    engine.Tweens().Play(std::move(seq), owner);
    return item;
}

// With no item to show, what the flight carries (a payment, a sale) still lands on time, unless
// its owner goes first.
void LandWithoutItem(platform::SceneObject& owner, float flyDuration, std::function<void()> landed) {
    auto wait = std::make_unique<platform::Sequence>();
    wait->AppendInterval(kAppearSeconds + flyDuration);
    wait->OnComplete(std::move(landed));
    owner.GetScene().GetEngine().Tweens().Play(std::move(wait), owner);
}

}  // namespace

// The item is taken out of physics and attached to the target, then hops to the target's local
// origin, so it still arrives if the target moves meanwhile. There is no appearing phase, so this
// lasts flyDuration alone.
void FlyAnimationExtension::FlyAnimationToPlayer(platform::SceneObject& owner, ItemComponent& item,
                                                 platform::SceneObject& endParent, float flyDuration,
                                                 std::function<void()> completeCallback) {
    item.SetKinematicStatus(true);
    item.SetColliderStatus(false);
    platform::SceneNode& node = item.Node();
    node.SetParent(&endParent.Node(), true);
    platform::Engine& engine = item.GetEngine();
    // Ends animations still running on the item, which would pull against the new one. It has to
    // come before the new sequence is played, or it would end that as well.
    engine.Tweens().KillTarget(node);
    auto seq = std::make_unique<platform::Sequence>();
    seq->Append(platform::LocalJumpTo(node, glm::vec3(0.0f), kJumpHeight, 1, flyDuration));
    seq->Join(platform::ScaleTo(node, 0.0f, flyDuration));
    // The item is captured by reference and must outlive the flight. It leaves the target and
    // rejoins the pool first, so the callback may already take it for another flight.
    seq->OnComplete([&item, callback = std::move(completeCallback)] {
        platform::SceneNode* pool = Corvane::Bootstrap::GameData()->poolParent;
        item.Node().SetParent(pool, true);
        ReturnToPool(item);
        if (callback) callback();
    });
    engine.Tweens().Play(std::move(seq), owner);
}

void FlyAnimationExtension::FlyAnimationFrom(platform::SceneObject& owner, LootType type, glm::vec3 startPos,
                                             glm::vec3 endStaticPos, float flyDuration,
                                             std::function<void()> callBack) {
    // The item is known only once taken; the completion finds it through this cell.
    auto flying = std::make_shared<ItemComponent*>(nullptr);
    // Shared because two places may need the callback: the landing of a real item, or the plain
    // wait when the pool was empty. Moving it into the first would leave nothing for the second.
    auto landed = std::make_shared<std::function<void()>>(std::move(callBack));
    *flying = Launch(owner, type, startPos, endStaticPos, flyDuration, [flying, landed] {
        ReturnToPool(**flying);
        if (*landed) (*landed)();
    });
    // Without an item and without a callback there is nothing to wait for.
    if (!*flying && *landed) LandWithoutItem(owner, flyDuration, *landed);
}

// No landing step is attached, so the item stays where it lands, at scale 0.25 with its collider
// off, and the caller has to return it to the pool. The result is null when the pool is empty.
ItemComponent* FlyAnimationExtension::FlyAnimationFromWithReturn(platform::SceneObject& owner, LootType type,
                                                                 glm::vec3 startPos, glm::vec3 endStaticPos,
                                                                 float flyDuration) {
    return Launch(owner, type, startPos, endStaticPos, flyDuration, nullptr);
}

// Picks x and z separately, so points fill a square and not a circle: with r = 1 a corner lies
// about 1.41 away. The height y is passed through unchanged.
glm::vec3 FlyAnimationExtension::RandomOffset(float r, float y, platform::Random& random) {
    const float x = random.Range(-r, r);
    const float z = random.Range(-r, r);
    return {x, y, z};
}

}  // namespace Source::Scripts::Extensions
