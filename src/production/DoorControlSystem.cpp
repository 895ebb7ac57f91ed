/*
 * Collects the scene's doors once at start and runs Init on each; doors added afterwards are not
 * picked up here.
 */
#include "production/DoorControlSystem.h"

#include "economy/DoorComponent.h"
#include "platform/Scene.h"

namespace Source::Scripts::Systems {

void DoorControlSystem::OnInit() {
    doors = GetScene().FindComponents<Components::DoorComponent>();
    for (Components::DoorComponent* door : doors) door->Init();
}

}  // namespace Source::Scripts::Systems
