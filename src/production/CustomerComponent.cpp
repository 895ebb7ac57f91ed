/*
 * Runs a customer's trip to a production line and back as a chain of coroutines. SetDestination
 * reserves the line and, after a delay, sends the agent there; entering a take trigger starts
 * Take, which pays into the safe and sends the customer home. EndJob then frees the line, and
 * SleepRoutine waits for the arrival before clearing the busy state. The production pointer links
 * these steps: it is set at the start, checked before paying and cleared by EndJob. Init comes
 * first, as it finds the collider and the home position and subscribes to the trigger.
 */
#include "production/CustomerComponent.h"

#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "actors/InteractiveEnemyComponent.h"
#include "economy/SafeComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/SaturatingAmount.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/UIImage.h"
#include "production/ProductionComponent.h"
#include "production/ProductionTrigger.h"

namespace Source::Scripts::Components {

namespace {
constexpr float kCollectSeconds = 5.0f;   // standing at the take point before paying
constexpr float kDepartSeconds = 10.0f;   // under the marker before walking to the line
constexpr float kLingerSeconds = 1.0f;    // after paying, before heading home
constexpr float kHomeDistance = 0.2f;     // [Units: m] closer than this counts as home
constexpr float kMarkerSeconds = 1.0f;
constexpr float kSettleSeconds = 0.5f;
}  // namespace

// The collider is off for as long as the customer is busy. Clearing the state does not touch the
// marker: PlayProgress or OnDefeat hides it.
void CustomerComponent::IsBusy(bool value) {
    isBusy_ = value;
    if (value && fx) {
        fx->Object().SetActive(true);
        PlayTween(platform::ScaleTo(*fx, 1.0f, kMarkerSeconds));
    }
    if (collider) collider->Enabled(!value);
}

void CustomerComponent::Init() {
    collider = Object().GetComponent<platform::CapsuleCollider>();
    if (listener_) subscriptions += listener_->TriggerEnterEvent.Subscribe(this, &CustomerComponent::StartTake);
    interactiveEnemyComponent = Object().GetComponent<InteractiveEnemyComponent>();
    if (interactiveEnemyComponent) {
        waitPoint = interactiveEnemyComponent->StartPosition();
        animation_ = interactiveEnemyComponent->AnimationController();
        subscriptions += interactiveEnemyComponent->OnEnemyDefeat.Subscribe(this, &CustomerComponent::OnDefeat);
    }
    if (agent_) agent_->Enabled(true);
}

// The event handler returns at once; the waiting happens in the routine.
void CustomerComponent::StartTake(platform::SceneNode& other) { StartRoutine(Take(other, kCollectSeconds)); }

void CustomerComponent::SetDestination(ProductionComponent& line) {
    isWaiting = false;
    IsBusy(true);
    production = &line;
    // Reserved before the departure delay, so the line already counts as taken while the customer
    // still stands under its marker.
    line.BusyAnotherCourier(true);
    const glm::vec3 spot = line.CourierLootingTransform() ? line.CourierLootingTransform()->Position() : line.Node().Position();
    StartRoutine(SetDestinationWithDelay(kDepartSeconds, spot, nullptr));
}

platform::Routine CustomerComponent::SetDestinationWithDelay(float delay, glm::vec3 pos, std::function<void()> callback) {
    co_await platform::WaitSeconds{delay};
    if (agent_) agent_->SetDestination(pos);
    // Runs as soon as the destination is given, not on arrival.
    if (callback) callback();
}

platform::Routine CustomerComponent::Take(platform::SceneNode& other, float t) {
    auto* trigger = other.Object().GetComponent<ProductionTrigger>();
    if (!trigger || !trigger->IsTakeTrigger()) co_return;
    PlayProgress();
    ProductionComponent* line = other.Object().GetComponentInParent<ProductionComponent>();
    co_await platform::WaitSeconds{t};
    // Tested after the wait, so the job held at that moment counts. Testing production first
    // matters: if both pointers were null they would compare equal, and line is used below.
    if (!production || line != production) co_return;  // passing another line's take point
    knivesAmount = SaturatingAdd(knivesAmount, line->MadeKnifes());
    int perKnife = 0;
    if (GameData* game = Corvane::Bootstrap::GameData())
        for (const Exchange& e : game->exchanges)
            if (e.type == LootType::Knife) {
                // The first Knife entry sets the price: 12 knives at a count of 5 pay 60. Without
                // game data or such an entry the price stays 0.
                perKnife = e.count;
                break;
            }
    if (safe) safe->AddToBalance(SaturatingProduct(knivesAmount, perKnife));
    knivesAmount = 0;
    StartRoutine(line->TakeItems(Node()));
    StartRoutine(SetDestinationWithDelay(kLingerSeconds, waitPoint, [this, line] { EndJob(*line); }));
}

// Called one second after paying, when the walk home has only begun. The line is free for another
// courier from here on, while this customer stays busy until SleepRoutine sees it home.
void CustomerComponent::EndJob(ProductionComponent& line) {
    line.StopLooting();
    line.BusyAnotherCourier(false);
    production = nullptr;
    isWaiting = true;
    StartRoutine(SleepRoutine());
}

// Marker out, bar in, filled over four seconds, bar out, then the effect plays again.
void CustomerComponent::PlayProgress() {
    // Parts that are not set are left out of the sequence. With all of them the tweens take 0.5 +
    // 0.5 + 4 + 0.1 = 5.1 seconds; Take counts its own 5 seconds and does not wait for this.
    auto seq = std::make_unique<platform::Sequence>();
    if (fx) {
        seq->Append(platform::ScaleTo(*fx, 0.0f, 0.5f));
        seq->AppendCallback([this] { fx->Object().SetActive(false); });
    }
    if (progressBar) {
        seq->AppendCallback([this] { progressBar->Object().SetActive(true); });
        seq->Append(platform::ScaleTo(*progressBar, 1.0f, 0.5f));
    }
    if (fill) {
        platform::UIImage* bar = fill;
        // The getter returns 0 so that the bar fills from empty, whatever the last run left in it.
        seq->Append(platform::FloatTo([] { return 0.0f; }, [bar](float v) { bar->FillAmount(v); }, 1.0f, 4.0f));
    }
    if (progressBar) {
        seq->Append(platform::ScaleTo(*progressBar, 0.0f, 0.1f));
        seq->AppendCallback([this] { progressBar->Object().SetActive(false); });
    }
    seq->AppendCallback([this] {
        if (!particle) return;
        particle->SetActive(false);
        particle->SetActive(true);
    });
    PlayTween(std::move(seq));
}

platform::Routine CustomerComponent::SleepRoutine() {
    // Measured on the ground: the agent walks on the navigation mesh, a little above the spot.
    co_await platform::WaitUntil{[this] {
        const glm::vec3 d = Node().Position() - waitPoint;
        // Leaving out y matters: an offset of (0.1, 0.5, 0.1) is 0.14 on the ground and counts as
        // home, but would be about 0.52 with height and keep the customer waiting.
        return glm::length(glm::vec2(d.x, d.z)) < kHomeDistance;
    }};
    IsBusy(false);
    // Closes the gap that kHomeDistance allows, height included, so the customer ends exactly on
    // the wait point.
    PlayTween(platform::MoveTo(Node(), waitPoint, kSettleSeconds));
}

void CustomerComponent::OnDefeat(platform::SceneObject&) {
    if (production) production->BusyAnotherCourier(false);
    if (fx) {
        // The growing tween goes first; left running, it would scale the marker up again after it
        // is set to zero.
        GetEngine().Tweens().KillTarget(*fx);
        fx->LocalScale(0.0f);
        fx->Object().SetActive(false);
    }
}

// Covers the pointers to other objects and components; a new member of that kind needs its line
// here too. The wait point is a plain position, which Init takes from the enemy component.
void CustomerComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(fx);
    map.Remap(progressBar);
    map.Remap(fill);
    map.Remap(particle);
    map.Remap(collider);
    map.Remap(production);
    map.Remap(safe);
    map.Remap(interactiveEnemyComponent);
    map.Remap(listener_);
    map.Remap(agent_);
    map.Remap(animation_);
}

}  // namespace Source::Scripts::Components
