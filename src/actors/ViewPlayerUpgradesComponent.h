// Shows on the player the weapon models that belong to the bought Weapon level.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Components {

struct ViewModel {
    std::vector<int> levelsView;                // the Weapon levels that show this model
    platform::SceneObject* modelView = nullptr;  // the model's object

    const std::vector<int>& LevelsView() const { return levelsView; }
    void Active(bool status) const;
};

class ViewPlayerUpgradesComponent : public platform::Component {
public:
    std::vector<ViewModel> viewModels;

    // Shows each model exactly when its levels hold `level`: several may show, or none.
    void SetView(int level);
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
