/*
 * Gathers the active follow rigs, puts them in scene order and moves each one by the frame's time
 * step.
 */
#include "platform/render/CameraRigService.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/FollowCameraRig.h"

namespace platform {

void CameraRigService::AfterLateUpdate(float dt) {
    // The enabled rigs, in scene order; no walk of the scene.
    const Scene& scene = engine_->GetScene();
    // Clearing keeps the capacity, so a steady number of rigs needs no new allocation.
    rigs_.clear();
    for (Component* rig : scene.Tracked<FollowCameraRig>())
        if (rig->IsActiveAndEnabled()) rigs_.push_back(rig);
    if (rigs_.size() > 1)
        std::stable_sort(rigs_.begin(), rigs_.end(),
                         [](const Component* a, const Component* b) { return Scene::InSceneOrder(*a, *b); });
    // The cast holds because the list was filled from Tracked<FollowCameraRig>.
    for (Component* rig : rigs_) static_cast<FollowCameraRig*>(rig)->Follow(dt);
}

}  // namespace platform
