/*
 * Tests how loot items stack in a pile, show one model for their type and fly between the pool and
 * a target. The fixture fills the pool with three hidden items and registers the game with
 * Bootstrap, since the static flight functions are given no game of their own. A flight borrows an
 * item, moves it as frames run, returns it unless the caller keeps it, and then runs its
 * completion. Destroying the owner passed to a flight ends it without that completion.
 */
#include <gtest/gtest.h>

#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/StackComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"

using namespace Source::Scripts;
using Components::ItemComponent;
using Extensions::FlyAnimationExtension;

namespace {

struct LootTest : ::testing::Test {
    GameData game;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& pool = scene.CreateObject("Pool");
    platform::SceneObject& flights = scene.CreateObject("Flights");  // what asks for them, a system
    std::vector<ItemComponent*> items;

    LootTest() {
        Corvane::Bootstrap::GameData(&game);
        game.poolParent = &pool.Node();
        for (int i = 0; i < 3; ++i) items.push_back(&MakeItem("Item" + std::to_string(i)));
        for (ItemComponent* i : items) game.lootPool.push_back(i);
    }
    // Bootstrap holds a pointer to a member of this fixture. It is cleared here, before game is
    // destroyed, so that no later test finds it dangling.
    ~LootTest() override { Corvane::Bootstrap::GameData(nullptr); }

    ItemComponent& MakeItem(const std::string& name) {
        auto& o = scene.CreateObject(name, &pool);
        auto& item = o.AddComponent<ItemComponent>();
        item.rb = &o.AddComponent<platform::PhysicsBody>(true);
        item.coll = &o.AddComponent<platform::SphereCollider>(0.3f, true);
        // The order matters: the lines below pick the knife, the money and the two things variants
        // by index.
        for (const char* m : {"Knife", "Money", "Crate", "Ball"}) {
            auto& model = scene.CreateObject(m, &o);
            item.allModels.push_back(&model);
        }
        item.knifeModel = item.allModels[0];
        item.moneyModel = item.allModels[1];
        item.thingsModels = {item.allModels[2], item.allModels[3]};
        // Items wait in the pool inactive; a flight switches on the one it takes.
        o.SetActive(false);
        return item;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
};

// Reads each model's own flag, so the count also works while the item itself is inactive in the
// pool.
int Shown(const ItemComponent& item) {
    int n = 0;
    for (const auto* m : item.allModels) n += m->ActiveSelf() ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(LootTest, APileLaysRowsThenRowsOfRowsThenLayers) {
    auto& pile = scene.CreateObject("Pile").AddComponent<Components::StackComponent>();
    EXPECT_TRUE(pile.GetItemsFromStack().empty());
    std::vector<glm::vec3> places;
    // A row holds 4 items and a layer 4 rows, with steps of 0.2 along x and z and 0.15 upwards.
    // Index 3 lies at x = 3 * 0.2 = 0.6, index 4 goes back to x = 0 at z = 0.2, and index 16
    // returns to the corner one layer up. Seventeen is the smallest count that reaches the second
    // layer.
    for (int i = 0; i < 17; ++i) {
        ItemComponent& item = MakeItem("Knife" + std::to_string(i));
        pile.AddToStack(item, 0.2f, true);
        // Read before any frame runs, so the place has to be set at once and not animated.
        places.push_back(item.Node().LocalPosition());
        EXPECT_TRUE(item.Object().ActiveSelf());
    }
    EXPECT_NEAR(glm::distance(places[0], glm::vec3(0, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(places[3], glm::vec3(0.6f, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(places[4], glm::vec3(0, 0, 0.2f)), 0, 1e-5f) << "the 5th starts the second row";
    EXPECT_NEAR(glm::distance(places[16], glm::vec3(0, 0.15f, 0)), 0, 1e-5f) << "the 17th starts the second layer";
    Frames(30);
    EXPECT_NEAR(pile.items.back()->Node().LocalScale().x, 0.2f, 1e-5f);
    EXPECT_EQ(pile.GetItemsFromStack().size(), 17u);
    EXPECT_TRUE(pile.items.empty());
    // Emptying the pile must reset the height as well, or the next items would start above the
    // floor.
    EXPECT_EQ(pile.currentYPosition, 0.0f);
}

TEST_F(LootTest, SetModelShowsExactlyOneModelOfTheType) {
    ItemComponent& item = *items[0];
    std::set<platform::SceneObject*> thingsSeen;
    // One call may show either variant, so the call is repeated until missing one of them is very
    // unlikely.
    for (int i = 0; i < 40; ++i) {
        item.SetModel(LootType::Things);
        EXPECT_EQ(Shown(item), 1);
        for (auto* m : item.thingsModels)
            if (m->ActiveSelf()) thingsSeen.insert(m);
    }
    EXPECT_EQ(thingsSeen.size(), 2u) << "both variants come up";
    item.SetModel(LootType::Money);
    EXPECT_EQ(Shown(item), 1);
    EXPECT_TRUE(item.moneyModel->ActiveSelf());
    EXPECT_EQ(item.LootType(), LootType::Money);
}

TEST_F(LootTest, AFlightToThePlayerLandsOnItsMovingTargetAndIsBackInThePoolBeforeItsCompletion) {
    auto& player = scene.CreateObject("Player");
    ItemComponent& item = *game.lootPool.front();
    game.lootPool.pop_front();
    item.Object().SetActive(true);
    item.Node().Position({3, 0, 0});
    item.CanCollectEverywhere(true);
    // This runs for 10 s against a flight of 0.6 s, so the item returns to the pool while another
    // tween on it is unfinished.
    engine.Tweens().Play(platform::ScaleTo(item.Node(), 5.0f, 10.0f), item.Object());  // a growth still running
    bool sawPooled = false;
    glm::vec3 landedAt{};
    FlyAnimationExtension::FlyAnimationToPlayer(flights, item, player, 0.6f, [&] {
        landedAt = item.Node().Position();
        // The item must be hidden and back in the pool before the completion runs, because the
        // completion may start a new flight that draws from that pool.
        sawPooled = !game.lootPool.empty() && game.lootPool.back() == &item && !item.Object().ActiveSelf();
        // The very item may fly again from the completion.
        FlyAnimationExtension::FlyAnimationFrom(flights, LootType::Money, {0, 0, 0}, {1, 0, 0}, 0.5f);
    });
    EXPECT_FALSE(item.coll->Enabled());
    // A flight of 0.6 s takes 36 frames. The player moves halfway, after 18, and the 37th frame
    // allows for rounding.
    Frames(18);
    player.Node().Position({-4, 0, 2});  // moves during the flight
    Frames(19);
    EXPECT_NEAR(glm::distance(landedAt, glm::vec3(-4, 0, 2)), 0.0f, 1e-4f) << "lands on the parent's origin";
    EXPECT_TRUE(sawPooled);
    // The state of this flight must not pass to the next user of the item: the flag is cleared and
    // the collider is on again.
    EXPECT_FALSE(item.CanCollectEverywhere());
    EXPECT_TRUE(item.coll->Enabled());
    EXPECT_EQ(item.Object().Parent(), &pool);
}

// As when the scene it belongs to is unloaded: what its completion would reach is gone.
TEST_F(LootTest, AFlightWhoseOwnerGoesEndsWithoutLandingWithOrWithoutAnItemToShow) {
    // The dry pass comes second because it empties the pool for the rest of the test.
    for (const bool dry : {false, true}) {
        if (dry) game.lootPool.clear();
        platform::SceneObject& owner = scene.CreateObject("Shop");
        int landed = 0;
        FlyAnimationExtension::FlyAnimationFrom(owner, LootType::Money, {0, 0, 0}, {5, 0, 0}, 0.5f, [&] { ++landed; });
        Frames(10);
        // A flight needs about 36 frames (0.1 s + 0.5 s). It is cut off after 10, and the 40 that
        // follow would have been enough for it to land.
        scene.Destroy(owner);
        Frames(40);
        EXPECT_EQ(landed, 0) << (dry ? "the pool dry" : "an item flying");
    }
}

TEST_F(LootTest, FlightsFromAPlaceReturnTheirItemExceptTheKeptOneAndLandEvenWithAnEmptyPool) {
    int landed = 0;
    FlyAnimationExtension::FlyAnimationFrom(flights, LootType::Things, {0, 0, 0}, {5, 0, 0}, 0.5f, [&] { ++landed; });
    FlyAnimationExtension::FlyAnimationFrom(flights, LootType::Money, {0, 0, 0}, {5, 0, 0}, 0.5f);
    // This takes the last of the three items. The caller keeps it, so it does not return to the
    // pool on landing.
    ItemComponent* kept =
        FlyAnimationExtension::FlyAnimationFromWithReturn(flights, LootType::Things, {0, 0, 0}, {5, 0, 0}, 0.5f);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(game.lootPool.empty());
    EXPECT_EQ(FlyAnimationExtension::FlyAnimationFromWithReturn(flights, LootType::Knife, {}, {}, 0.5f), nullptr);
    FlyAnimationExtension::FlyAnimationFrom(flights, LootType::Money, {0, 0, 0}, {5, 0, 0}, 0.5f, [&] { ++landed; });
    Frames(40);  // 0.1 s + 0.5 s and a little
    // Only the first and the last flight carry a completion, and the last one had no item.
    EXPECT_EQ(landed, 2) << "a payment in flight lands even without an item to show";
    EXPECT_EQ(game.lootPool.size(), 2u);
    EXPECT_TRUE(kept->Object().ActiveSelf());
    EXPECT_NEAR(kept->Node().LocalScale().x, 0.25f, 1e-5f);
    EXPECT_NEAR(kept->Node().Position().x, 5.0f, 0.25f);
}
