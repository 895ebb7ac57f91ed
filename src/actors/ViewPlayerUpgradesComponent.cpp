/*
 * Switches the objects in viewModels on or off by level, recomputing each one on every SetView
 * call, so no earlier level needs undoing.
 */
#include "actors/ViewPlayerUpgradesComponent.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Components {

void ViewModel::Active(bool status) const {
    if (modelView) modelView->SetActive(status);
}

void ViewPlayerUpgradesComponent::SetView(int level) {
    // An entry with no levels never matches, so its model is hidden.
    for (const ViewModel& model : viewModels)
        model.Active(std::find(model.levelsView.begin(), model.levelsView.end(), level) != model.levelsView.end());
}

void ViewPlayerUpgradesComponent::RemapReferences(const platform::CloneMap& map) {
    for (ViewModel& model : viewModels) map.Remap(model.modelView);
}

}  // namespace Source::Scripts::Components
