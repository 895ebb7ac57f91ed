/*
 * Holds the buying logic both upgrade shops run on, with the screen, point, price tables and level
 * record picked by template arguments. After Connect, the player's trigger opens and hides the
 * window, and a row's click arrives at Upgrade. CheckOpportunityToBuy alone decides what can be
 * bought, both for the look of the buttons and for the purchase. Buy then changes the record,
 * refreshes the rows and hands over to Bought.
 */
#include "production/UpgradesSystem.h"

#include <string>

#include "actors/PlayerComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/PlayerUpgradesSystem.h"
#include "production/ProductionUpgradePointComponent.h"
#include "production/ProductionUpgradesSystem.h"

namespace Source::Scripts::Systems {

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::InjectFields(const Corvane::Injector& in) {
    Corvane::GameSystemWithScreen<TScreen>::InjectFields(in);
    in(upgradesConfig);
}

// To be called once, with the player component and the screen in place: each further call would
// add a second set of handlers.
template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::Connect() {
    Corvane::CollisionListener* listener = this->game->playerComponent->InteractListener();
    this->subscriptions += listener->TriggerEnterEvent.Subscribe(this, &UpgradesSystem::OpenUpgradesWindow);
    this->subscriptions += listener->TriggerExitEvent.Subscribe(this, &UpgradesSystem::CloseUpgradesWindow);
    this->subscriptions += this->screen->OnClickUpgradeAction.Subscribe(this, &UpgradesSystem::Upgrade);
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::OpenUpgradesWindow(platform::SceneNode& other) {
    if (!other.Object().template GetComponent<TPoint>()) return;
    this->screen->Show();
    // The dollars may have changed while the window was closed, so the rows are worked out anew at
    // each opening.
    UpdateWindow();
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::CloseUpgradesWindow(platform::SceneNode& other) {
    if (other.Object().template GetComponent<TPoint>()) this->screen->HideWindow(true, nullptr);
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::ShowLevel(Row&, int) {}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::UpdateWindow() {
    for (Row* row : this->screen->UpgradeComponents()) {
        const int level = Levels().GetLevel(row->Type());
        ShowLevel(*row, level);
        row->PriceText()->Text(std::to_string(upgradesConfig->GetPrice(row->Type(), level)));
        row->Button()->Pressable(CheckOpportunityToBuy(row->Type(), false));
        // At the maximum level the price text still shows the last entry's number; this mark and
        // the unpressable button tell that nothing is left to buy.
        row->MaxObject()->SetActive(level >= upgradesConfig->GetMaxLevel(row->Type()));
    }
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::Upgrade(Type type) {
    // The conditions are checked again at the click, so one that cannot be paid for changes
    // nothing.
    CheckOpportunityToBuy(type, true);
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
bool UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::CheckOpportunityToBuy(Type type, bool needBuy) {
    const int level = Levels().GetLevel(type);
    const int price = upgradesConfig->GetPrice(type, level);
    // With three entries the maximum is 2: level 1 can be left with dollars equal to its price,
    // level 2 cannot. A type without a table has price 0 and maximum 0, so the level test is what
    // stops a free purchase.
    const bool buyable = this->player->DollarsAmount() >= price && level < upgradesConfig->GetMaxLevel(type);
    if (buyable && needBuy) Buy(type, price);
    return buyable;
}

template <class TScreen, class TPoint, class TConfig, auto kLevels>
void UpgradesSystem<TScreen, TPoint, TConfig, kLevels>::Buy(Type type, int price) {
    // The level first: the dollars' setter saves, so the one record it writes holds both sides
    // of the purchase, and no stored record has the price paid without the level.
    Levels().AddLevel(type);
    this->player->DollarsAmount(this->player->DollarsAmount() - price);
    UpdateWindow();
    // Comes last, since the shop's announcement may set off handlers that read the raised level.
    Bought(type);
}

template class UpgradesSystem<UI::PlayerUpgradesUIScreen, Components::PlayerUpgradePointComponent,
                              Configs::PlayerUpgradesConfig, &PlayerData::playerUpgradesData>;
template class UpgradesSystem<UI::ProductionUpgradesUIScreen, Components::ProductionUpgradePointComponent,
                              Configs::ProductionUpgradesConfig, &PlayerData::productionUpgradesData>;

}  // namespace Source::Scripts::Systems
