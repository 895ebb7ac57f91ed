/*
 * Turns the character's respawn request into one timed run of the screen's fade. The three
 * callbacks split the work: the first stops movement and announces the fine, the second moves and
 * heals the character behind the opaque background, the third charges the fine and gives control
 * back.
 */
#include "actors/RespawnPlayerSystem.h"

#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/SceneNode.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::PopUpEventData;

void RespawnPlayerSystem::OnInit() {
    subscriptions += game->playerComponent->OnPlayerNeedRespawn.Subscribe(this, &RespawnPlayerSystem::PlayerRespawn);
}

void RespawnPlayerSystem::PlayerRespawn() {
    // The screen is checked before the flag is raised, since only EndCallback lowers it again.
    if (respawning_ || !screen) return;
    respawning_ = true;
    screen->AnimateRespawn([this] { StartCallback(); }, [this] { MiddleCallback(); }, [this] { EndCallback(); });
}

void RespawnPlayerSystem::StartCallback() {
    // Paired with the Free in EndCallback under the same holder; in between, the velocity is
    // cleared so the body does not carry its motion into the fade.
    game->movementHolds.Hold(MovementHolder::Respawn);
    if (platform::PhysicsBody* body = game->playerComponent->Body()) body->Velocity(glm::vec3(0.0f));
    screen->Open();
    const int balance = player->DollarsAmount();
    // finePercent divides: at 10, a balance of 250 costs 25, while 9 rounds down to 0 and the
    // message names no fine.
    const int fine = balance > 0 && finePercent > 0 ? balance / finePercent : 0;
    screen->Message(fine > 0 ? "Knocked out!\nFine: -" + std::to_string(fine) + "$" : "Knocked out!");
}

void RespawnPlayerSystem::MiddleCallback() {
    Components::PlayerComponent& pc = *game->playerComponent;
    pc.Node().Position(respawnPos);
    pc.Node().Rotation(glm::quat(1, 0, 0, 0));
    if (platform::PhysicsBody* body = pc.Body()) body->Rotation(glm::quat(1, 0, 0, 0));
    const auto it = game->upgradeModifiers.find(PlayerUpgradeType::Health);
    // Without a Health upgrade entry the present maximum stays. It is stored before the health is
    // set, because the bar's fill is health over maximum.
    const int h = it == game->upgradeModifiers.end() ? pc.fullHealth : static_cast<int>(it->second);
    pc.fullHealth = h;
    pc.Health(static_cast<float>(h));
    platform::PlaySound(GetEngine(), "respawn");
}

void RespawnPlayerSystem::EndCallback() {
    const int balance = player->DollarsAmount();
    if (balance > 0) {
        const int fine = finePercent > 0 ? balance / finePercent : 0;
        player->DollarsAmount(balance - fine);
        const PopUpEventData popUp(LootType::Money, game->playerComponent->Node().Position(), fine, true);
        InteractionEventBus::Publish(InteractionEventType::PopUp, &popUp);
    }
    game->movementHolds.Free(MovementHolder::Respawn);
    screen->Close();
    respawning_ = false;
}

}  // namespace Source::Scripts::Systems
