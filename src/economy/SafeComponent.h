// The safe: couriers pay for knives into it, it glows while it holds dollars, and the player
// empties it by walking in.
#pragma once

#include "platform/Component.h"

namespace platform {
class ParticleEffect;
class SceneNode;
}  // namespace platform

namespace Source::Scripts::Components {

class SafeComponent : public platform::Component {
public:
    int balance = 0;  // [Units: $] not saved

    platform::SceneNode* CourierPoint() const { return courierPoint_; }
    void CourierPoint(platform::SceneNode* point) { courierPoint_ = point; }
    platform::ParticleEffect* particle() const { return particle_; }
    void particle(platform::ParticleEffect* glow) { particle_ = glow; }

    bool CanGetDollars() const { return balance > 0; }
    void AddToBalance(int value);
    // Stops the glow and hands the whole balance over.
    int GetDollars();

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::SceneNode* courierPoint_ = nullptr;
    platform::ParticleEffect* particle_ = nullptr;
};

}  // namespace Source::Scripts::Components
