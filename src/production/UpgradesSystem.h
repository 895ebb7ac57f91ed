// The shape both upgrade shops share: walking into the point opens the window and walking out
// closes it; every row shows its type's price, a buy button pressable when the dollars are
// there and below the maximum level, and the max mark; a purchase takes the dollars, raises
// the saved level, saves, refreshes the window and is announced by the shop.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/PlayerData.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

// TScreen is an UpgradesWindowScreen, TPoint the component that marks the shop's point,
// kLevels the player record's levels of the shop's types.
template <class TScreen, class TPoint, class TConfig, auto kLevels>
class UpgradesSystem : public Corvane::GameSystemWithScreen<TScreen> {
public:
    using Type = typename TScreen::Type;
    using Row = typename TScreen::Row;

    TConfig* upgradesConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    // Handlers of the player's interaction trigger: only the shop's point counts.
    void OpenUpgradesWindow(platform::SceneNode& other);
    void CloseUpgradesWindow(platform::SceneNode& other);
    // Every row, from the saved levels and the dollars.
    void UpdateWindow();
    void Upgrade(Type type);
    // Whether the next level can be bought now (dollars at least its price, below the maximum
    // level); buys it too when needBuy.
    bool CheckOpportunityToBuy(Type type, bool needBuy);
    void Buy(Type type, int price);

protected:
    // The point's trigger and the rows' buttons start to work.
    void Connect();
    auto& Levels() { return this->player->*kLevels; }
    // What a row shows of its level besides its price, button and mark.
    virtual void ShowLevel(Row& row, int level);
    // The purchase is saved and shown: the shop announces it.
    virtual void Bought(Type type) = 0;
};

}  // namespace Source::Scripts::Systems
