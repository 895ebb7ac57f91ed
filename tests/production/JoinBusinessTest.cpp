/*
 * Checks the offer to join the business zone, from walking up to the entrance to paying, and what
 * the scene looks like afterwards. Each test sets the player's dollars or zone record, calls
 * Start, and then fires the entrance's enter and exit events by hand. The join system opens the
 * window, takes the price and unlocks the zone. Counters on the event bus and on the entrance show
 * how often each announcement was made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/BusinessUnlockComponent.h"
#include "economy/ZonesConfig.h"
#include "model/InteractionEventBus.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "production/JoinBusinessSystem.h"
#include "production/JoinBusinessUIScreen.h"
#include "support/PlayerFixture.h"

using namespace Source::Scripts;

namespace {

// The character, the entrance with its barrier, prisoner and bubble, and the offer window.
struct JoinBusiness : test::PlayerFixture {
    Configs::ZonesConfig zones;
    Components::BusinessUnlockComponent* entrance = nullptr;
    UI::JoinBusinessUIScreen* window = nullptr;
    Systems::JoinBusinessSystem* system = nullptr;
    // Counts bus events for the Business zone alone; announced counts the entrance's own event.
    // They are kept apart because a restart raises the second without the first.
    int zoneUnlocks = 0;
    int announced = 0;

    JoinBusiness() {
        using namespace Systems::Event_System;
        listening += InteractionEventBus::Subscribe(InteractionEventType::ZoneUnlock, [this](const IEventData* e) {
            if (dynamic_cast<const ZoneOpenEventData&>(*e).ZoneType() == ZoneType::Business) ++zoneUnlocks;
        });
        // The price the tests sit around: 400 dollars is just enough and 399 is one short.
        zones.zones = {{ZoneType::Business, 400}};

        MakeCharacter();
        AddHealthBar();
        AddInteraction();

        auto& door = scene.CreateObject("BusinessEntrance");
        // The prisoner is a child of the entrance with no offset, so distances to it are measured
        // from x 10.
        door.Node().Position({10, 0, 0});
        entrance = &door.AddComponent<Components::BusinessUnlockComponent>();
        entrance->blocker = &scene.CreateObject("Blocker.Business");
        entrance->joinPrisoner = &scene.CreateObject("Prisoner", &door);
        entrance->bubble = &scene.CreateObject("Bubble", &door).Node();
        listening += entrance->OnBusinessUnlocked.Subscribe([this] { ++announced; });
        game.businessUnlockComponent = entrance;

        auto& root = Widget("JoinBusinessScreen", MakeCanvas());
        auto& content = Widget("Content", root);
        window = &root.AddComponent<UI::JoinBusinessUIScreen>();
        window->background = &Widget("Backdrop", content).AddComponent<platform::UIImage>();
        auto& panel = Widget("Window", content);
        window->businessWindow = &panel.Node();
        window->joinButton = &Widget("Join", panel).AddComponent<platform::UIButton>();
        window->closeButton = &Widget("Close", panel).AddComponent<platform::UIButton>();
        window->priceText = &Widget("Price", panel).AddComponent<platform::UIText>();
        // Shorter than the 0.4 s the tests wait after entering, leaving or pressing, so the window
        // has finished moving when they look.
        window->animDuration = 0.3f;
        system = &scene.CreateObject("JoinBusinessSystem").AddComponent<Systems::JoinBusinessSystem>();
    }

    // Kept out of the constructor so that a test can set the dollars and the zone record first, as
    // OnInit already acts on a joined zone. Injection comes first because the system needs the
    // window and the prices.
    void Start() {
        Inject(*system, {window, &zones});
        window->Subscribe();
        system->OnInit();
        Seconds(0.1f);
    }
    // Raises the listener's event directly, so the character need not stand at the entrance and no
    // physics step is involved.
    void Enter() { interact->TriggerEnterEvent.Invoke(entrance->Node()); }
    void Exit() { interact->TriggerExitEvent.Invoke(entrance->Node()); }
};

}  // namespace

TEST_F(JoinBusiness, ExactlyThePriceJoinsOnceEvenWhenPressedAgainWhileTheWindowCloses) {
    player.DollarsAmount(400);
    Start();
    Enter();
    Seconds(0.4f);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->priceText->Text(), "400$");
    ASSERT_TRUE(window->joinButton->Pressable());
    EXPECT_TRUE(window->joinButton->Press());
    // Invokes the click event itself, past the button's pressable check, to stand for a second
    // press during the closing animation. A second join would show in the dollars, both counters
    // and the analytics list.
    window->joinButton->OnClick.Invoke();
    Seconds(0.4f);
    EXPECT_EQ(player.DollarsAmount(), 0);
    EXPECT_TRUE(player.zoneData.GetZone(ZoneType::Business).isUnlocked);
    EXPECT_EQ(zoneUnlocks, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(analytics, (std::vector<std::string>{"unlock_businesszone"}));
    EXPECT_FALSE(entrance->blocker->ActiveSelf());
    EXPECT_FALSE(window->IsOpen());

    // Leaving first makes the next entry a fresh one, so the window staying shut is due to the
    // joined zone.
    Exit();
    Enter();
    Seconds(0.4f);
    EXPECT_FALSE(window->IsOpen()) << "never offered again after joining";
}

TEST_F(JoinBusiness, ShortOfThePriceTheJoinIsNotPressableAndLeavingClosesTheOffer) {
    player.DollarsAmount(399);
    Start();
    Enter();
    Seconds(0.4f);
    EXPECT_FALSE(window->joinButton->Pressable());
    // Calls the system past the disabled button: it has to check the price itself, and with 399
    // against 400 nothing may change.
    system->JoinBusiness();
    EXPECT_EQ(player.DollarsAmount(), 399);
    EXPECT_EQ(zoneUnlocks, 0);
    Exit();
    Seconds(0.4f);
    EXPECT_FALSE(window->IsOpen());
    Enter();
    Seconds(0.4f);
    EXPECT_TRUE(window->IsOpen()) << "walking back reopens it while the zone is locked";
    // The closing animation must not leave the window shrunk when it is opened a second time.
    EXPECT_FLOAT_EQ(window->businessWindow->LocalScale().x, 1.0f);
}

TEST_F(JoinBusiness, ThePrisonerWaitsUntilThePlayerIsMoreThanFifteenAway) {
    player.DollarsAmount(500);
    Start();
    // Joins without opening the window, since only the aftermath matters here; 500 dollars cover
    // the price.
    system->JoinBusiness();
    Seconds(1.2f);
    EXPECT_FALSE(entrance->bubble->Object().ActiveSelf()) << "the bubble shrinks away in 1 s";
    // The entrance is at x 10, so 24.9 is 14.9 away and 25.1 is 15.1 away, one on each side of the
    // limit. The bubble has gone by then, so the prisoner waits for distance and not for time.
    character->Node().Position({24.9f, 0, 0});
    Seconds(0.2f);
    EXPECT_TRUE(entrance->joinPrisoner->ActiveSelf()) << "14.9 away";
    character->Node().Position({25.1f, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(entrance->joinPrisoner->ActiveSelf());
}

TEST_F(JoinBusiness, AfterARestartTheJoinedZoneOpensAtOnceWithoutEventsOrOffers) {
    // Written before Start, which makes the system find the zone already joined, as it would with
    // a loaded save.
    player.zoneData.Unlock(ZoneType::Business);
    player.DollarsAmount(1000);
    Start();
    EXPECT_FALSE(entrance->blocker->ActiveSelf());
    EXPECT_EQ(announced, 1) << "the listeners hear it again at every start";
    EXPECT_EQ(zoneUnlocks, 0);
    EXPECT_TRUE(analytics.empty());
    Enter();
    Seconds(0.4f);
    EXPECT_FALSE(window->IsOpen());
    // With the waits before it this makes 1.5 s since the start, longer than the bubble's 1 s
    // shrink.
    Seconds(1.0f);
    EXPECT_FALSE(entrance->bubble->Object().ActiveSelf());
}
