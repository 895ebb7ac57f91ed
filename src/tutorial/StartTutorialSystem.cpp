/*
 * Finds the tutorial system in the scene at initialisation and begins it; a scene without one is
 * left alone.
 */
#include "tutorial/StartTutorialSystem.h"

#include "platform/Scene.h"
#include "tutorial/TutorialSystem.h"

namespace Source::Scripts::Systems {

void StartTutorialSystem::OnInit() {
    if (auto* tutorial = GetScene().FindFirst<Tutorial::TutorialSystem>()) tutorial->Begin();
}

}  // namespace Source::Scripts::Systems
