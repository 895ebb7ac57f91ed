// Paying a price in slices, one flying coin a slice: the slice size is a share of the price,
// cut short to what is still owed or still held, and a short last slice after few slices is
// preceded by a burst of extra coins. Cells and zones are bought through `Pay`.
#pragma once

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

namespace platform {
class Component;
}

namespace Source::Scripts {
class PlayerData;
}

namespace Source::Scripts::Extensions {

class SlicedPayment {
public:
    struct Slice {
        int amount;  // dollars this slice is planned to move [Units: $]
        int bursts;  // bursts of extra coins to fly before it (0, 1 or 2)
    };

    // How a point takes its dollars.
    struct Terms {
        int price;            // [Units: $]
        float spendModifier;  // share of the price per slice
        int minimumSlices;    // a burst plays only after fewer slices than this
        int burstCoins;       // extra coins of a burst
    };

    // What one payment moves: from the player's dollars into `paid` (the point's record),
    // while `paying` holds; `flyCoin` flies one coin to the point. With `ready`, coins flow
    // only once it holds, however long that takes.
    struct Flow {
        PlayerData& player;
        int& paid;
        bool& paying;
        std::function<void()> flyCoin;
        std::function<bool()> ready;
    };

    // One payment per point: a new entry while one runs lets that one go on.
    class PerPoint {
    public:
        // Starts `pay()` on `owner` unless the point's payment still runs.
        void Start(platform::Component& owner, const void* point, const std::function<platform::Routine()>& pay);

    private:
        std::unordered_map<const void*, platform::RoutineHandle> running_;
    };

    SlicedPayment(int price, float spendModifier, int minimumSlices)
        : price_(price), step_(static_cast<int>(static_cast<float>(price) * spendModifier)), minimum_(minimumSlices) {}

    // The whole payment, a slice every few milliseconds, until the price is in, the player's
    // hands are empty or `paying` drops.
    static platform::Routine Pay(Flow flow, Terms terms);

    // The next slice with `paid` already in and `held` in the player's hands. A step cut
    // short stays cut for the rest of the payment.
    Slice Next(int paid, int held) {
        int bursts = 0;
        if (price_ - paid < step_) {
            step_ = price_ - paid;
            bursts += slices_ < minimum_ ? 1 : 0;
        }
        if (held < step_) {
            step_ = held;
            bursts += slices_ < minimum_ ? 1 : 0;
        }
        ++slices_;
        return {step_, bursts};
    }

    // What the planned slice moves when it is paid: its burst takes a while, and a fine may
    // have taken dollars meanwhile, so it is cut again to what is owed and held right now.
    int Due(int paid, int held) {
        step_ = std::max(0, std::min({step_, price_ - paid, held}));
        return step_;
    }

private:
    int price_;
    int step_;
    int minimum_;
    int slices_ = 0;
};

}  // namespace Source::Scripts::Extensions
