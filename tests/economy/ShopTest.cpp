/*
 * Checks that selling loot empties the player's things and adds their price in dollars without
 * running past the largest int. The sale pays out over later frames, so the result is read after
 * 60 of them.
 */
#include <gtest/gtest.h>

#include "actors/ActorsFixture.h"
#include "economy/ShopComponent.h"
#include "economy/ShopSystem.h"

using namespace Source::Scripts;

namespace {

struct ShopTest : test::ActorsFixture {
    Systems::ShopSystem* system = nullptr;
    Components::ShopComponent* shop = nullptr;

    ShopTest() {
        game.poolParent = &scene.CreateObject("Pool").Node();
        shop = &scene.CreateObject("ThingsShop").AddComponent<Components::ShopComponent>();
        system = &scene.CreateObject("System").AddComponent<Systems::ShopSystem>();
        system->exchanges = {Exchange{LootType::Things, 100}};
        Inject(*system);
        Frames(1);
        system->OnInit();
    }
};

}  // namespace

TEST_F(ShopTest, ASaleStopsTheDollarsAtTheTopOfAnInt) {
    struct Case {
        int dollars, things, after;
    };
    // At 100 dollars a thing, 25 things turn 100 into 2600. The same sale from 2147483000 would
    // pass the top by 1853, so it stops at 2147483647, and a player already there stays there.
    for (const Case& c : {Case{100, 25, 2600}, Case{2147483000, 25, 2147483647}, Case{2147483647, 3, 2147483647}}) {
        player.DollarsAmount(c.dollars);
        player.ThingsAmount(c.things);
        system->SellLoot(shop->Node());
        Frames(60);
        EXPECT_EQ(player.ThingsAmount(), 0);
        EXPECT_EQ(player.DollarsAmount(), c.after) << c.dollars << " + " << c.things << " sold";
    }
}
