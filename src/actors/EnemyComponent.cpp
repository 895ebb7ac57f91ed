/*
 * Holds one enemy's state and carries it between standing and defeated. Init picks a look and
 * caches its parts, then SetEnemySettings fills in the rolled numbers; Health leads to Defeat when
 * it reaches zero, and Restart undoes what Defeat switched off. Defeat and Restart are mirror
 * images, so a part disabled in one needs its counterpart in the other. Level, settings and the
 * dangerous flag survive a restart.
 */
#include "actors/EnemyComponent.h"

#include <string>

#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderTweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Components {

namespace {
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
// Its address is the key and its value is not read.
constexpr char kRankUpListener = 0;  // the key of the rank listener among the subscriptions

constexpr float kBarSeconds = 0.5f;
constexpr float kFlashSeconds = 0.05f;
constexpr int kHit = platform::AnimationController::StringToHash("Hit");
}  // namespace

// Frees the old point before taking the new one, so passing the point it already holds leaves that
// point occupied. Null only frees, as on arrival or defeat.
void EnemyComponent::CurrentPoint(NPCPointComponent* point) {
    if (currentPoint) currentPoint->SetOccupied(false);
    currentPoint = point;
    if (currentPoint) currentPoint->SetOccupied(true);
}

void EnemyComponent::IsWalking(bool on) {
    if (agent_) agent_->Enabled(on);
    isWalking_ = on;
}

// The bar fills to a share of fullHealth_, so 25 of 100 tweens it to 0.25. The value is stored,
// unclamped, before Defeat runs, so defeat listeners already read the new health.
void EnemyComponent::Health(float value) {
    if (healthFill) PlayTween(platform::FillTo(*healthFill, value / fullHealth_, kBarSeconds));
    health = value;
    if (value <= 0.0f) Defeat();
}

void EnemyComponent::Init(platform::SceneNode& spawnTr, Scripts::ZoneType spawnZoneType) {
    startPosition = spawnTr.Position();
    startRotation = spawnTr.Rotation();
    spawnZoneType_ = spawnZoneType;
    // An enemy set up again (after a restart) keeps one rank listener.
    subscriptions.Drop(&kRankUpListener);
    subscriptions.Keep(&kRankUpListener, InteractionEventBus::Subscribe(InteractionEventType::RankUp,
                                                                        [this](const auto*) { RedrawIcon(); }));
    if (!Models.empty()) {
        // Range leaves out its upper bound: three models give 0, 1 or 2, each a valid index.
        const int chosen = GetEngine().Rng().Range(0, static_cast<int>(Models.size()));
        for (std::size_t i = 0; i < Models.size(); ++i) Models[i]->SetActive(static_cast<int>(i) == chosen);
        look_ = Models[static_cast<std::size_t>(chosen)];
        animation_ = look_->GetComponent<platform::AnimationController>();
        // Recorded while the look still stands in place; Restart puts it back here after the
        // ragdoll has moved it.
        lookPosition_ = look_->Node().LocalPosition();
        lookRotation_ = look_->Node().LocalRotation();
        rbs = look_->GetComponentsInChildren<platform::PhysicsBody>(true);
        meshes = look_->GetComponentsInChildren<platform::MeshRenderer>(true);
        ownMaterials_.clear();
        // Filled in the order of meshes, because Restart matches materials to renderers by index.
        for (platform::MeshRenderer* m : meshes) ownMaterials_.push_back(m->SharedMaterial());
        if (!defaultMaterial && !ownMaterials_.empty()) defaultMaterial = ownMaterials_.front();
    }
    enemyCollider = Object().GetComponent<platform::Collider>();
    outline = Object().GetComponent<platform::Outline>();
    // A standing enemy's bodies are not driven by forces; Defeat releases them into a ragdoll.
    for (platform::PhysicsBody* b : rbs) b->IsKinematic(true);
}

void EnemyComponent::SetEnemySettings(int level, int fullHp, int damage, float attackRate, int reward,
                                      bool isDangerous) {
    level_ = level;
    // Levels count from 0 but the label counts from 1, so level 0 reads "1".
    if (levelText) levelText->Text(std::to_string(level + 1));
    fullHealth_ = static_cast<float>(fullHp);
    // Must follow the line that sets fullHealth_, since Health divides by it for the bar.
    Health(static_cast<float>(fullHp));
    attackRate_ = attackRate;
    currentDamage_ = static_cast<float>(damage);
    dollarsReward_ = reward;
    DrawIcon(isDangerous);
}

void EnemyComponent::DrawIcon(bool value) {
    if (dangerousIcon) dangerousIcon->Object().SetActive(value);
}

// Only the icon follows the player's current rank. A level 3 enemy loses it when the player
// reaches rank 3, while isDangerous_ keeps the answer of the roll, which the count of dangerous
// enemies depends on.
void EnemyComponent::RedrawIcon() { DrawIcon(Outranks(Corvane::Bootstrap::PlayerData()->playerRankData.currentRank)); }

bool EnemyComponent::HitsBack(int playerRank) const {
    return Enabled() && Object().ActiveInHierarchy() && Health() > 0.0f && Outranks(playerRank);
}

// An enemy without a collider is judged by its active state alone.
bool EnemyComponent::CanBeReached() const {
    return Object().ActiveInHierarchy() && (!enemyCollider || enemyCollider->Enabled());
}

void EnemyComponent::EnemyHit() {
    if (animation_) animation_->SetTrigger(kHit);
    OnEnemyHit.Invoke(Object());
}

// Each renderer goes to red and back to the colour read here, 0.1 s in all. Alpha is kept, so
// transparency does not change during the flash.
void EnemyComponent::RedFlash() {
    for (platform::MeshRenderer* m : meshes) {
        const glm::vec4 c = m->Color();
        auto seq = std::make_unique<platform::Sequence>();
        seq->Append(platform::MaterialColorTo(*m, {1.0f, 0.0f, 0.0f, c.a}, kFlashSeconds));
        seq->Append(platform::MaterialColorTo(*m, c, kFlashSeconds));
        PlayTween(std::move(seq));
    }
}

// Listeners are told first, while the enemy is still enabled and holds its waypoint. The agent and
// animator then go off so that they don't work against the released ragdoll bodies, and disabling
// the component at the end makes HitsBack false.
void EnemyComponent::Defeat() {
    OnEnemyDefeat.Invoke(Object());
    for (platform::PhysicsBody* b : rbs) b->IsKinematic(false);
    for (platform::MeshRenderer* m : meshes) m->SharedMaterial(defeatMaterial);
    if (dangerousIcon) dangerousIcon->Object().SetActive(false);
    if (agent_) agent_->Enabled(false);
    if (animation_) animation_->Enabled(false);
    if (enemyCollider) enemyCollider->Enabled(false);
    if (outline) outline->Enabled(false);
    // Gives the waypoint back so that other enemies can choose it while this one is down.
    CurrentPoint(nullptr);
    InteractionEventBus::Publish(InteractionEventType::DefeatEnemy);
    platform::PlaySound(GetEngine(), "defeat");
    Enabled(false);
}

void EnemyComponent::Restart(float defaultSpeed) {
    // The bodies stop simulating before the look is moved back, otherwise physics could carry it
    // off again.
    for (platform::PhysicsBody* b : rbs) b->IsKinematic(true);
    for (std::size_t i = 0; i < meshes.size(); ++i)
        meshes[i]->SharedMaterial(i < ownMaterials_.size() ? ownMaterials_[i] : defaultMaterial);
    if (look_) {
        look_->Node().LocalPosition(lookPosition_);
        look_->Node().LocalRotation(lookRotation_);
    }
    // Full health must be above zero here, or the setter would run Defeat again in the middle of
    // the restart.
    Health(fullHealth_);
    needRunning_ = false;
    if (agent_) agent_->Speed(defaultSpeed);
    if (agent_) agent_->Enabled(true);
    if (animation_) animation_->Enabled(true);
    if (enemyCollider) enemyCollider->Enabled(true);
    if (outline) outline->Enabled(true);
    Enabled(true);
    Node().Position(startPosition);
    Node().Rotation(startRotation);
    RedrawIcon();  // the defeat hid it; the rank may have changed since
    // Comes last, so an enemy hidden after its defeat reappears already healed and at its start
    // place.
    Object().SetActive(true);
}


// A clone starts with the template's pointers; this turns them to the clone's own parts. A new
// pointer member that refers into the cloned objects needs a line here, or the clone would act on
// the template. Materials are shared and need none.
void EnemyComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(Models);
    map.Remap(rbs);
    map.Remap(meshes);
    map.Remap(healthFill);
    map.Remap(levelText);
    map.Remap(dangerousIcon);
    map.Remap(pointsOnMap);
    map.Remap(healthBar);
    map.Remap(animation_);
    map.Remap(agent_);
    map.Remap(currentPoint);
    map.Remap(enemyCollider);
    map.Remap(outline);
    map.Remap(look_);
}

}  // namespace Source::Scripts::Components
