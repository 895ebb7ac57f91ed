// What the cell and zone shops share: entering a point with dollars starts that point's sliced
// payment (or lets the running one go on), each slice one coin flying from the player to the
// point's coin spot; the label and the unlock check run when a coin lands. Leaving any point of
// the kind stops the kind's payments at their next check.
#pragma once

#include <functional>

#include "economy/SlicedPayment.h"
#include "framework/GameSystem.h"
#include "platform/Routine.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

// TPoint is the point's component: MoneyPos(), SetCount(paid, price).
template <class TPoint>
class UnlockPointsSystem : public Corvane::GameSystem {
public:
    float spendModifier;            // share of the price paid per slice [Limit: price x it >= 1]
    int countDollarsToCreate = 3;   // extra coins of a closing burst [Limit: >= 0]
    int minimumDollarsCreated = 5;  // a burst plays only after fewer slices than this [Limit: >= 0]
    bool canSpendDollars = false;

    explicit UnlockPointsSystem(float modifier) : spendModifier(modifier) {}

    void EnterZone(platform::SceneNode& other);
    void ExitZone(platform::SceneNode& other);
    platform::Routine SpendDollarsRoutine(TPoint& point);
    void Spend(TPoint& point);
    // Opens the point once its record holds the price.
    virtual void CheckUnlock(TPoint& point) = 0;

protected:
    // The player's interaction trigger starts and stops the payments from now on.
    void ListenToPlayer();
    // The point's record of what is paid, and its price now.
    virtual int& Paid(const TPoint& point) = 0;
    virtual int Price(const TPoint& point) const = 0;
    // A point that takes no more dollars.
    virtual bool Closed(const TPoint&) const { return false; }
    // With one, coins flow only while it holds.
    virtual std::function<bool()> Ready() const { return {}; }
    // After a landed coin's unlock check, before the save.
    virtual void Landed(TPoint&) {}

private:
    Extensions::SlicedPayment::PerPoint payments_;
};

}  // namespace Source::Scripts::Systems
