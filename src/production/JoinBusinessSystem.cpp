/*
 * Sells the business zone once. OnInit either unlocks the entrance of a zone already owned and
 * stops there, or subscribes to the player's interaction trigger and the window's join click.
 * Entering the entrance shows the window, leaving it hides it, and the click runs JoinBusiness,
 * which checks again, pays, announces the purchase and saves.
 */
#include "production/JoinBusinessSystem.h"

#include "actors/BusinessUnlockComponent.h"
#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
bool IsEntrance(platform::SceneNode& other) {
    return other.Object().GetComponent<Components::BusinessUnlockComponent>() != nullptr;
}
}  // namespace

void JoinBusinessSystem::InjectFields(const Corvane::Injector& in) {
    GameSystemWithScreen::InjectFields(in);
    in(zonesConfig);
}

void JoinBusinessSystem::OnInit() {
    if (IsJoined()) {
        if (game->businessUnlockComponent) game->businessUnlockComponent->Unlock();
        return;
    }
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &JoinBusinessSystem::OpenBusinessScreen);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &JoinBusinessSystem::CloseBusinessScreen);
    subscriptions += screen->OnClickJoinAction.Subscribe(this, &JoinBusinessSystem::JoinBusiness);
}

bool JoinBusinessSystem::IsJoined() const { return player->zoneData.GetZone(ZoneType::Business).isUnlocked; }

void JoinBusinessSystem::OpenBusinessScreen(platform::SceneNode& other) {
    // The subscriptions stay after joining, so the ownership check keeps the offer from coming
    // back when the player passes the entrance again.
    if (IsEntrance(other) && !IsJoined()) screen->Show(zonesConfig->GetPrice(ZoneType::Business));
}

void JoinBusinessSystem::CloseBusinessScreen(platform::SceneNode& other) {
    if (IsEntrance(other)) screen->HideWindow(true, nullptr);
}

void JoinBusinessSystem::JoinBusiness() {
    using namespace Event_System;
    const int price = zonesConfig->GetPrice(ZoneType::Business);
    // Checked again because the button's state dates from when the window opened, and a second
    // click can come while it is still closing. Exactly the price is enough: 500 dollars at a
    // price of 500 leaves 0.
    if (IsJoined() || player->DollarsAmount() < price) return;
    // Both sides of the purchase before anyone hears of it: the dollars' setter saves the one
    // record holding the business joined and the price paid.
    player->zoneData.Unlock(ZoneType::Business);
    player->DollarsAmount(player->DollarsAmount() - price);
    // Lives on this stack frame, so a listener must not keep the pointer past Publish.
    const ZoneOpenEventData opened(ZoneType::Business);
    InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &opened);
    if (game->businessUnlockComponent) game->businessUnlockComponent->Unlock();
    GameData::Event("unlock_businesszone");
    platform::PlaySound(GetEngine(), "unlock");
    screen->HideWindow(true, nullptr);
    Corvane::Bootstrap::SaveGame();  // what the listeners changed
}

}  // namespace Source::Scripts::Systems
