// Floating amount labels: "+1", "+25$", a red "-40$". Anyone asks on the bus; a fixed pool
// of labels rises and fades over the screen point where the world position shows.
#pragma once

#include <deque>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"
#include "model/Enums.h"
#include "platform/Event.h"

namespace platform {
class Camera;
}

namespace Source::Scripts::Systems {

class PopUpSystem : public Corvane::GameSystem {
public:
    int poolSize = 15;          // labels made at start; never more show at once [Limit: >= 1]
    float animDuration = 0.5f;  // rise and fade [Units: s] [Limit: >= 0]
    glm::vec3 spawnOffset{0.0f, 1.5f, 0.0f};  // added to the world point before projecting [Units: m]
    Components::PopUpComponent* popUpTemplate = nullptr;
    float moveY = 250.0f;  // how far a label rises [Units: canvas units]
    std::deque<Components::PopUpComponent*> popUpComponentsQueue;  // idle labels
    platform::Camera* cam = nullptr;

    void OnInit() override;
    // With every label showing, the request is dropped: a missed echo is better than a
    // label yanked away mid-rise.
    void PopUpOnScreen(int count, glm::vec3 pos, Scripts::LootType type, bool negative);
    // Asks for a "+N$" label over a world point: gained dollars, through the bus like any request.
    static void DollarsGained(glm::vec3 pos, int amount);
    static std::string TextFormat(Scripts::LootType type, int count, bool negative);
    void AnimateOnScreen(Components::PopUpComponent& popUp);
    void PreparePool();
    // The next idle label, or nullptr when all are showing.
    Components::PopUpComponent* GetPopUp();

    int DroppedCount() const { return dropped_; }

private:
    glm::vec2 Spread();  // where the next label starts, from its point [Units: px]

    int dropped_ = 0;
    unsigned spread_ = 0;
};

}  // namespace Source::Scripts::Systems
