/*
 * Finds the scene's doors once and runs each one's Init, which connects its trigger before any
 * visitor arrives.
 */
#include "production/DoorControlSystem.h"

#include "platform/Scene.h"
#include "production/DoorComponent.h"

namespace Source::Scripts::Systems {

void DoorControlSystem::OnInit() {
    doors = GetScene().FindComponents<Components::DoorComponent>();
    for (Components::DoorComponent* door : doors) door->Init();
}

}  // namespace Source::Scripts::Systems
