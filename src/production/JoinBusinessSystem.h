// Joining the business zone: walking up to its entrance offers to join for the zone's price;
// paying opens the entrance for good and tells the game through the entrance and the bus.
#pragma once

#include "economy/ZonesConfig.h"
#include "framework/GameSystemWithScreen.h"
#include "production/JoinBusinessUIScreen.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

class JoinBusinessSystem : public Corvane::GameSystemWithScreen<UI::JoinBusinessUIScreen> {
public:
    Configs::ZonesConfig* zonesConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    // A business joined before opens at once; otherwise the entrance offers the window.
    void OnInit() override;
    // Handlers of the player's interaction trigger: only the entrance counts.
    void OpenBusinessScreen(platform::SceneNode& other);
    void CloseBusinessScreen(platform::SceneNode& other);
    void JoinBusiness();

private:
    bool IsJoined() const;
};

}  // namespace Source::Scripts::Systems
