/*
 * Trigger events on the character's attack listener put enemies into game->attackEnemies and take
 * them out again, and OnUpdate hits everyone on that list whenever its timer has run below 0. One
 * hit drops loot, lowers the health and plays a swing, in that order. A defeat leads through
 * Released to StopAttack, the same exit used when an enemy walks out of range. Comparing ranks
 * decides whether an enemy turns to face the character or is set running.
 */
#include "actors/PlayerAttackSystem.h"

#include <algorithm>

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Vibration.h"
#include "platform/ui/UIImage.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
using Components::EnemyComponent;
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::SpawnLootEventData;

constexpr float kBarSeconds = 0.5f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kRunningSpeed = 2.0f;       // [Units: m/s]
constexpr float kBaseAttackSeconds = 1.5f;  // the Speed value at which the swing plays at 1x
constexpr int kThirdAttackLevel = 3;

void ScaleBar(platform::Component& by, platform::SceneObject* bar, float scale) {
    if (bar) by.PlayTween(platform::ScaleTo(bar->Node(), scale, kBarSeconds));
}
}  // namespace

// An upgrade without an entry counts as 0: no damage for Weapon, no pause between attacks for
// Speed.
float PlayerAttackSystem::Modifier(PlayerUpgradeType type) const {
    const auto it = game->upgradeModifiers.find(type);
    return it == game->upgradeModifiers.end() ? 0.0f : it->second;
}

void PlayerAttackSystem::OnInit() {
    vibration_ = GetEngine().FindService<platform::Vibration>();
    Corvane::CollisionListener* range = game->playerComponent->AttackListener();
    subscriptions += range->TriggerEnterEvent.Subscribe(this, &PlayerAttackSystem::StartAttack);
    subscriptions += range->TriggerExitEvent.Subscribe(this, &PlayerAttackSystem::StopAttack);
}

void PlayerAttackSystem::StartAttack(platform::SceneNode& other) {
    auto* enemy = other.Object().GetComponent<EnemyComponent>();
    // The list holds an enemy once; a second entry would give it two hits per beat.
    if (!enemy || std::ranges::find(game->attackEnemies, enemy) != game->attackEnemies.end()) return;
    ScaleBar(*this, game->playerComponent->healthBar, 1.0f);
    if (enemy->healthBar) ScaleBar(*this, &enemy->healthBar->Object(), 1.0f);
    game->attackEnemies.push_back(enemy);
    // Filed under the enemy as key, so StopAttack can drop exactly this subscription when the
    // enemy leaves the list.
    subscriptions.Keep(enemy, enemy->OnEnemyDefeat.Subscribe(this, &PlayerAttackSystem::Released));
    // An enemy of higher standing stops and turns to the character within half a second; the
    // others have their standing time cleared and run at 2 m/s.
    if (enemy->Outranks(player->playerRankData.currentRank)) {
        enemy->IsWalking(false);
        PlayTween(platform::LookAtTween(enemy->Node(), game->playerComponent->Node().Position(), kTurnSeconds));
    } else {
        enemy->NeedRunning(true);
        enemy->StandingTime(0.0f);
        if (enemy->Agent()) enemy->Agent()->Speed(kRunningSpeed);
    }
}

void PlayerAttackSystem::Released(platform::SceneObject& enemyObject) { StopAttack(enemyObject.Node()); }

void PlayerAttackSystem::StopAttack(platform::SceneNode& other) {
    auto* enemy = other.Object().GetComponent<EnemyComponent>();
    if (!enemy) return;
    ScaleBar(*this, game->playerComponent->healthBar, 0.0f);
    if (enemy->healthBar) ScaleBar(*this, &enemy->healthBar->Object(), 0.0f);
    std::erase(game->attackEnemies, enemy);
    enemy->IsWalking(true);
    subscriptions.Drop(enemy);
}

// A collider switched off or an object deactivated leaves the range without an exit.
void PlayerAttackSystem::ReleaseUnreachable() {
    // StopAttack erases from the shared list, so the loop walks a copy; erasing from the vector
    // being iterated would invalidate the iterators.
    const std::vector<EnemyComponent*> inReach = game->attackEnemies;
    for (EnemyComponent* e : inReach)
        if (!e->CanBeReached()) StopAttack(e->Node());
}

void PlayerAttackSystem::OnUpdate() {
    // Comes before the attack, so an enemy that has just become unreachable is not hit in this
    // frame.
    ReleaseUnreachable();
    // The timer keeps falling while nobody is in range, so a newcomer after a lull is hit at the
    // next update. It restarts only if someone was attacked: a Speed value of 1.5 then leaves
    // about 1.5 s until the next round.
    if (timeToAttack < 0.0f) {
        // A copy again, since a defeat during AttackEnemy can reach StopAttack and shorten the
        // shared list.
        const std::vector<EnemyComponent*> inReach = game->attackEnemies;
        for (EnemyComponent* e : inReach) {
            AttackEnemy(*e);
            timeToAttack = Modifier(PlayerUpgradeType::Speed);
        }
    }
    timeToAttack -= GetEngine().GetTime().deltaTime;
}

void PlayerAttackSystem::AttackEnemy(EnemyComponent& enemy) {
    // An enemy already at 0 drops no second reward and triggers no swing.
    if (enemy.Health() <= 0.0f) return;
    if (player->vibrationsOn && vibration_) vibration_->Tap();
    platform::PlaySound(GetEngine(), "hit");
    SpawnReward(enemy);
    enemy.Health(enemy.Health() - Modifier(PlayerUpgradeType::Weapon));
    enemy.RedFlash();
    // An enemy that outranks the player loses health and flashes, but gets no EnemyHit.
    if (!enemy.Outranks(player->playerRankData.currentRank)) enemy.EnemyHit();
    AnimationPlayerAttack();
}

void PlayerAttackSystem::AnimationPlayerAttack() {
    Components::PlayerComponent& pc = *game->playerComponent;
    const float speed = Modifier(PlayerUpgradeType::Speed);
    if (platform::AnimationController* a = pc.AnimationController()) {
        // Speed is the time between attacks, so the playback rate is its inverse: 0.75 s plays at
        // 1.5 / 0.75 = 2x, 3 s at 0.5x. A value of 0 falls back to 1x instead of dividing by zero.
        a->SetFloat(attackSpeedName, speed > 0.0f ? kBaseAttackSeconds / speed : 1.0f);
        // Below Weapon level 3 the swings alternate, starting with Attack1 because isRightHit
        // begins false; from level 3 on it is Attack2 each time.
        if (player->playerUpgradesData.GetLevel(PlayerUpgradeType::Weapon) < kThirdAttackLevel) {
            a->SetTrigger(attackName + (isRightHit ? "0" : "1"));
            isRightHit = !isRightHit;
        } else {
            a->SetTrigger(attackName + "2");
        }
    }
    if (pc.AttackFx()) pc.AttackFx()->Play();
}

void PlayerAttackSystem::SpawnReward(EnemyComponent& enemy) {
    platform::Random& random = GetEngine().Rng();
    int n = 1;
    if (random.Value() >= 0.7f) n = random.Range(1, 3);
    // The share follows the weapon's damage, not the health left. With a reward of 100, full
    // health 50 and Weapon 10, a hit is worth 20: one piece of 20 or two of 10. The fraction of a
    // piece is cut off below.
    const float each = enemy.DollarsReward() / enemy.FullHealth() * Modifier(PlayerUpgradeType::Weapon) /
                       static_cast<float>(n);
    const glm::vec3 at = enemy.Node().Position();
    const SpawnLootEventData money(at, LootType::Money, n, static_cast<int>(each), true, true, nullptr);
    // The event data lives on this stack frame, so a subscriber may use the pointer only during
    // the call.
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &money);
    if (player->zoneData.GetZone(ZoneType::MainZone).isUnlocked) {
        const SpawnLootEventData things(at, LootType::Things, n, 1, true, true, nullptr);
        InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &things);
    }
}

}  // namespace Source::Scripts::Systems
