/*
 * Moves dollars from the player into a point's record slice by slice, as a routine that waits
 * between coins. PerPoint keeps a handle for each point and starts nothing while that point's
 * routine runs; SlicedPayment works out the size of each slice.
 */
#include "economy/SlicedPayment.h"

#include "model/PlayerData.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace Source::Scripts::Extensions {

namespace {
constexpr float kSliceSeconds = 0.005f;
}

void SlicedPayment::PerPoint::Start(platform::Component& owner, const void* point,
                                    const std::function<platform::Routine()>& pay) {
    platform::RoutineHandle& running = running_[point];
    if (owner.GetEngine().Routines().IsRunning(running)) return;
    running = owner.StartRoutine(pay());
}

// Flow is copied but its player, paid and paying are references, so what they refer to must
// outlive the routine.
platform::Routine SlicedPayment::Pay(Flow flow, Terms terms) {
    SlicedPayment payment(terms.price, terms.spendModifier, terms.minimumSlices);
    if (flow.ready) co_await platform::WaitUntil{flow.ready};
    PlayerData& player = flow.player;
    while (player.DollarsAmount() > 0 && flow.paying && flow.paid < terms.price) {
        const Slice slice = payment.Next(flow.paid, player.DollarsAmount());
        // With a price of 100, a step of 40 and enough dollars held, the third slice is cut to 20
        // and, below the minimum count, flies one burst first.
        for (int i = 0; i < slice.bursts * terms.burstCoins; ++i) {
            flow.flyCoin();
            co_await platform::WaitSeconds{kSliceSeconds};
        }
        const int amount = payment.Due(flow.paid, player.DollarsAmount());
        if (amount <= 0) break;
        flow.paid += amount;
        player.DollarsAmount(player.DollarsAmount() - amount);
        flow.paying = player.DollarsAmount() > 0 || flow.paid >= terms.price;
        flow.flyCoin();
        co_await platform::WaitSeconds{kSliceSeconds};
    }
}

}  // namespace Source::Scripts::Extensions
