/*
 * Checks the shop that sells production upgrades, from the point in the scene through its window
 * to the effect of a purchase. StartAll starts the production system and then the shop, entering
 * the point opens the window, and a row's button buys one level. A purchase takes the dollars,
 * raises the level in the player's record, saves, reports to analytics and publishes an event,
 * which the production system answers for Employee levels. The point is gray and does nothing
 * until the business zone is joined. A last test compares the price tables of this shop and the
 * player's shop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "production/UpgradesWindowBuild.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "production/ProductionUpgradeButtonComponent.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/ProductionUpgradePointComponent.h"
#include "production/ProductionUpgradesConfig.h"
#include "production/ProductionUpgradesSystem.h"
#include "production/ProductionUpgradesUIScreen.h"

using Source::Scripts::ProductionUpgradeType;
using Source::Scripts::ZoneType;
using namespace Source::Scripts::Systems::Event_System;

namespace {

// Entry i holds the price for going from level i to i + 1, so the last entry is the top level and
// its price is not charged.
Source::Scripts::Configs::ProductionUpgradeConfig Table(ProductionUpgradeType type, std::vector<int> prices) {
    Source::Scripts::Configs::ProductionUpgradeConfig c;
    c.type = type;
    for (int p : prices) c.upgrades.push_back({p});
    return c;
}

struct ProductionUpgrades : test::ProductionFixture {
    static constexpr float kAnim = 0.3f;
    Source::Scripts::Configs::ProductionUpgradesConfig config;
    Source::Scripts::UI::ProductionUpgradesUIScreen* window = nullptr;
    Source::Scripts::Components::ProductionUpgradePointComponent* point = nullptr;
    Source::Scripts::Systems::ProductionUpgradesSystem* shop = nullptr;
    // The upgrade types announced on the bus, in order; a refused purchase must add nothing here.
    std::vector<ProductionUpgradeType> published;

    ProductionUpgrades() {
        heard += InteractionEventBus::Subscribe(InteractionEventType::ProductionUpgrade, [this](const IEventData* d) {
            published.push_back(dynamic_cast<const ProductionUpgradeEventData&>(*d).Type());
        });
        // Courier has four entries and so a top level of 3; Employee has three and a top level of
        // 2.
        config.productionConfigs = {Table(ProductionUpgradeType::Courier, {200, 400, 800, 0}),
                                    Table(ProductionUpgradeType::Employee, {300, 700, 0})};
        BuildWindow();
        auto& p = scene.CreateObject("ProductionUpgradePoint");
        point = &p.AddComponent<Source::Scripts::Components::ProductionUpgradePointComponent>();
        point->defaultMaterial = platform::MakeMaterial("Default", {0, 1, 0, 1});
        point->grayMaterial = platform::MakeMaterial("Gray", {0.5f, 0.5f, 0.5f, 1});
        point->defaultSprite = {"sign", {100, 100}};
        point->graySprite = {"sign_gray", {100, 100}};
        point->mesh = &scene.CreateObject("Pad", &p).AddComponent<platform::MeshRenderer>(platform::Primitive::Cube);
        point->spriteRenderer = &scene.CreateObject("Sign", &p).AddComponent<platform::Sprite>();
        shop = &scene.CreateObject("ProductionUpgradesSystem")
                    .AddComponent<Source::Scripts::Systems::ProductionUpgradesSystem>();
    }

    void BuildWindow() {
        // Row finds a row by the numeric value of its type, so the order of this list has to
        // follow the enum.
        window = &test::BuildUpgradesWindow<Source::Scripts::UI::ProductionUpgradesUIScreen>(
            *this, "ProductionUpgradesScreen", kAnim, {ProductionUpgradeType::Courier, ProductionUpgradeType::Employee});
    }
    // Writes the zone record before anything starts, because the shop chooses the point's look in
    // OnInit. The production system is started as well, so a bought Employee level has someone to
    // act on it.
    void StartAll(bool businessJoined) {
        player.zoneData.GetZone(ZoneType::Business).isUnlocked = businessJoined;
        Start();
        Inject(*shop, {window, &config});
        window->Subscribe();
        shop->OnInit();
        Seconds(0.1f);
    }
    Source::Scripts::Components::ProductionUpgradeButtonComponent& Row(ProductionUpgradeType type) {
        return *window->upgradeComponents[static_cast<std::size_t>(type)];
    }
    // Compares the material itself and not its colour, so it holds only when the mesh uses the
    // point's own gray material.
    bool Gray() const { return point->mesh->SharedMaterial() == point->grayMaterial; }
    // Waits out the opening animation with 0.1 s to spare. It does not check that the window
    // opened, as one test expects it to stay shut.
    void OpenWindow() {
        Enter(point->Object());
        Seconds(kAnim + 0.1f);
    }

    platform::Subscriptions heard;  // last: gone before what its listeners touch
};

}  // namespace

TEST_F(ProductionUpgrades, BeforeTheBusinessIsJoinedThePointIsGrayAndDeafAndJoiningWakesItAtOnce) {
    StartAll(false);
    EXPECT_TRUE(Gray());
    EXPECT_EQ(point->spriteRenderer->Picture().id, "sign_gray");
    OpenWindow();
    EXPECT_FALSE(window->IsOpen());
    // Leaves the point, so the entry after joining counts as a new one.
    Exit(point->Object());

    const ZoneOpenEventData mainZone(ZoneType::MainZone);
    InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &mainZone);
    EXPECT_TRUE(Gray()) << "another zone changes nothing";

    // The record is changed before the event goes out, in the order of a real join, so a listener
    // that reads the record finds the zone unlocked.
    player.zoneData.GetZone(ZoneType::Business).isUnlocked = true;
    const ZoneOpenEventData business(ZoneType::Business);
    InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &business);
    EXPECT_FALSE(Gray());
    EXPECT_EQ(point->spriteRenderer->Picture().id, "sign");
    OpenWindow();
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(ProductionUpgrades, EachRowShowsItsPriceAndTheTopLevelShowsMaxAndCannotBeBought) {
    // A level and a purse, with what the row must then show. The button may be pressed only when
    // the level is below the top and the dollars reach the price.
    struct Case {
        ProductionUpgradeType type;
        int level;
        int dollars;
        std::string price;
        bool pressable;
        bool max;
    };
    // Employee at level 1 asks 700, the second entry of its table. Level 5 lies past the table's
    // end and must be treated as the top level 2, without reading a price that is not there.
    const std::vector<Case> cases = {
        {ProductionUpgradeType::Courier, 0, 200, "200", true, false},    // exactly the price
        {ProductionUpgradeType::Courier, 1, 399, "400", false, false},   // a dollar short
        {ProductionUpgradeType::Courier, 3, 100000, "0", false, true},   // level N - 1: the top
        {ProductionUpgradeType::Employee, 1, 100000, "700", true, false},
        {ProductionUpgradeType::Employee, 2, 100000, "0", false, true},
        {ProductionUpgradeType::Employee, 5, 100000, "0", false, true},  // a save from a longer table
    };
    StartAll(true);
    for (const Case& c : cases) {
        player.productionUpgradesData.GetLevel(c.type);
        (*player.productionUpgradesData.upgradesDictionary)[c.type] = c.level;
        player.DollarsAmount(c.dollars);
        // Refreshes the rows without opening the window, so each case is independent of the
        // animation.
        shop->UpdateWindow();
        auto& row = Row(c.type);
        const std::string what = Source::Scripts::ToString(c.type) + " level " + std::to_string(c.level);
        EXPECT_EQ(row.PriceText()->Text(), c.price) << what;
        EXPECT_EQ(row.Button()->Pressable(), c.pressable) << what;
        EXPECT_EQ(row.MaxObject()->ActiveSelf(), c.max) << what;
        // The button and the shop's own check have to agree, since Upgrade can also be called
        // without the button.
        EXPECT_EQ(shop->CheckOpportunityToBuy(c.type, false), c.pressable) << what;
    }
}

TEST_F(ProductionUpgrades, ACourierLevelIsPaidSavedAndReportedAndClosesTheWindowButChangesNothingElse) {
    player.DollarsAmount(250);
    StartAll(true);
    OpenWindow();
    // Starting up may save as well, so only saves beyond this number are put down to the purchase.
    const int savesBefore = saves;
    ASSERT_TRUE(Row(ProductionUpgradeType::Courier).Button()->Press());
    // 250 less the first Courier price of 200.
    EXPECT_EQ(player.DollarsAmount(), 50);
    EXPECT_EQ(player.productionUpgradesData.GetLevel(ProductionUpgradeType::Courier), 1);
    EXPECT_GT(saves, savesBefore);
    EXPECT_EQ(analytics, std::vector<std::string>{"buy_courier_1"});
    EXPECT_EQ(published, std::vector<ProductionUpgradeType>{ProductionUpgradeType::Courier});
    Seconds(kAnim + 0.1f);
    EXPECT_FALSE(window->IsOpen());
    // Employee is still at level 0, so a Courier level must neither show the next line nor move
    // the camera.
    EXPECT_FALSE(lines[1]->Object().ActiveSelf());
    EXPECT_TRUE(cameraTargets.empty());

    // A press beyond the dollars does nothing at all.
    OpenWindow();
    // Called past the button with 50 dollars against a price of 400. The shop has to refuse by
    // itself, and the window stays open because only a purchase closes it.
    shop->Upgrade(ProductionUpgradeType::Courier);
    EXPECT_EQ(player.productionUpgradesData.GetLevel(ProductionUpgradeType::Courier), 1);
    EXPECT_EQ(published.size(), 1u);
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(ProductionUpgrades, AnEmployeeLevelClosesTheWindowAndBringsInTheNextLine) {
    player.DollarsAmount(1000);
    StartAll(true);
    OpenWindow();
    ASSERT_TRUE(Row(ProductionUpgradeType::Employee).Button()->Press());
    // 1000 less the first Employee price of 300.
    EXPECT_EQ(player.DollarsAmount(), 700);
    EXPECT_EQ(analytics, std::vector<std::string>{"buy_employee_1"});
    // The line appears during the press itself: the shop publishes the event and the production
    // system, not the shop, switches the line on.
    EXPECT_TRUE(lines[1]->Object().ActiveSelf());
    ASSERT_EQ(cameraTargets.size(), 1u);
    EXPECT_EQ(cameraTargets[0], &lines[1]->Node());
    Seconds(kAnim + 0.1f);
    EXPECT_FALSE(window->IsOpen());
}

// Both shops read a table of N levels the same way: the levels run from 0 to N - 1, and N - 1
// is the maximum, the one a row marks and beyond which nothing is sold.
TEST(UpgradeTables, BothShopsMeanTheSameMaximumLevel) {
    // With one entry the top level is 0, so there is nothing to buy. Four entries give a top level
    // of 3.
    for (const int entries : {1, 3, 4}) {
        Source::Scripts::Configs::ProductionUpgradesConfig production;
        // The parentheses matter: they make as many prices of 100 as there are entries, where
        // braces would make a list of two numbers.
        production.productionConfigs = {Table(ProductionUpgradeType::Employee, std::vector<int>(entries, 100))};
        Source::Scripts::Configs::PlayerUpgradesConfig player;
        Source::Scripts::Configs::PlayerUpgradeConfig weapon;
        weapon.type = Source::Scripts::PlayerUpgradeType::Weapon;
        weapon.upgrades.assign(static_cast<std::size_t>(entries), {1.0f, 100});
        player.upgradeConfigs = {weapon};

        EXPECT_EQ(production.GetMaxLevel(ProductionUpgradeType::Employee), entries - 1) << entries << " entries";
        EXPECT_EQ(player.GetMaxLevel(Source::Scripts::PlayerUpgradeType::Weapon), entries - 1) << entries << " entries";
        EXPECT_EQ(player.Get(Source::Scripts::PlayerUpgradeType::Weapon).MaxLevel(), entries - 1) << entries << " entries";
        // A missing table reads as a top level of 0, so nothing of that type can be sold.
        EXPECT_EQ(production.GetMaxLevel(ProductionUpgradeType::Courier), 0) << "a type without a table";
    }
}
