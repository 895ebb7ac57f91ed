// Selling: a things shop buys everything carried as soon as the player walks in, a knife shop
// when its button is pressed; each step pays a slice at the exchange rate and sends an item
// flying into the shop.
#pragma once

#include <vector>

#include "economy/SaleScreen.h"
#include "framework/GameSystemWithScreen.h"
#include "model/GameData.h"
#include "platform/Routine.h"

namespace Source::Scripts::Systems {

class ShopSystem : public Corvane::GameSystemWithScreen<UI::SaleScreen> {
public:
    float spendModifier = 0.1f;     // share of the carried amount sold per step
    std::vector<Exchange> exchanges;
    platform::SceneObject* target = nullptr;
    LootType loopType = LootType::Knife;

    void OnInit() override;
    void SellLoot(platform::SceneNode& other);
    void SellWithButton();
    void Hide(platform::SceneNode& other);
    bool CheckToCanSale(LootType type);
    platform::Routine SellLootRoutine();
    void Spend(platform::SceneObject& to, LootType lootType);
    void ShowButton();
};


}  // namespace Source::Scripts::Systems
