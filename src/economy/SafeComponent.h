// The safe: couriers pay for knives into it, it glows while it holds dollars, and the player
// empties it by walking in. The player record keeps the balance (PlayerData::safeBalance), so
// a quit loses none of it.
#pragma once

#include "platform/Component.h"

namespace platform {
class ParticleEffect;
class SceneNode;
}  // namespace platform

namespace Source::Scripts::Components {

class SafeComponent : public platform::Component {
public:
    int balance = 0;  // [Units: $] kept in the record with the coins still flying out

    platform::SceneNode* CourierPoint() const { return courierPoint_; }
    void CourierPoint(platform::SceneNode* point) { courierPoint_ = point; }
    platform::ParticleEffect* particle() const { return particle_; }
    void particle(platform::ParticleEffect* glow) { particle_ = glow; }

    bool CanGetDollars() const { return balance > 0; }
    // Adds (stopping at the top of an int) and saves the new balance in the record.
    void AddToBalance(int value);
    // At start: the balance the record kept, glowing when there is any.
    void Restore(int saved);
    // Stops the glow and hands the whole balance over.
    int GetDollars();

    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Glow();

    platform::SceneNode* courierPoint_ = nullptr;
    platform::ParticleEffect* particle_ = nullptr;
};

}  // namespace Source::Scripts::Components
