// The arithmetic of paying a price in slices, one flying coin a slice: the slice size is a
// share of the price, cut short to what is still owed or still held, and a short last slice
// after few slices is preceded by a burst of extra coins. The caller flies the coins.
#pragma once

#include <algorithm>

namespace Source::Scripts::Extensions {

class SlicedPayment {
public:
    struct Slice {
        int amount;  // dollars this slice is planned to move [Units: $]
        int bursts;  // bursts of extra coins to fly before it (0, 1 or 2)
    };

    SlicedPayment(int price, float spendModifier, int minimumSlices)
        : price_(price), step_(static_cast<int>(static_cast<float>(price) * spendModifier)), minimum_(minimumSlices) {}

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
