#include <gtest/gtest.h>

#include "actors/ActorsFixture.h"
#include "economy/SafeComponent.h"
#include "economy/SafeGetSystem.h"
#include "model/InteractionEventBus.h"
#include "platform/render/ParticleEffect.h"

using namespace Source::Scripts;

namespace {

struct SafeTest : test::ActorsFixture {
    Components::SafeComponent* safe = nullptr;
    Systems::SafeGetSystem* system = nullptr;
    platform::ParticleEffect* glow = nullptr;
    std::vector<int> labels;

    SafeTest() {
        auto& o = scene.CreateObject("Safe");
        o.Node().Position({5, 0, 5});
        safe = &o.AddComponent<Components::SafeComponent>();
        glow = &scene.CreateObject("Glow", &o).AddComponent<platform::ParticleEffect>("glow", 1.0f, true);
        safe->particle(glow);
        game.safeComponent = safe;
        game.poolParent = &scene.CreateObject("Pool").Node();
        system = &scene.CreateObject("System").AddComponent<Systems::SafeGetSystem>();
        system->coinCount = 10;
        Inject(*system);
        Frames(1);
        system->OnInit();
        Systems::Event_System::InteractionEventBus::Subscribe(
            Systems::Event_System::InteractionEventType::PopUp, [this](const auto* e) {
                labels.push_back(dynamic_cast<const Systems::Event_System::PopUpEventData*>(e)->Amount());
            });
    }
};

}  // namespace

TEST_F(SafeTest, TheBalanceComesOutInCoinsThatCarryEveryDollar) {
    struct Case {
        int balance;
        std::vector<int> coins;
    };
    for (const Case& c : {Case{25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}}, Case{4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
                          Case{0, {}}}) {
        player.DollarsAmount(100);
        labels.clear();
        safe->AddToBalance(c.balance);
        EXPECT_EQ(glow->IsPlaying(), c.balance > 0);
        system->GetDollarsToPlayer(safe->Node());
        EXPECT_EQ(safe->balance, 0);
        EXPECT_FALSE(glow->IsPlaying());
        system->GetDollarsToPlayer(safe->Node());  // touched again while coins fly: nothing more
        Frames(60);
        EXPECT_EQ(labels, c.coins) << c.balance;
        EXPECT_EQ(player.DollarsAmount(), 100 + c.balance);
    }
}
