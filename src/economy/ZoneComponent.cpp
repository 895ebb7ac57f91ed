#include "economy/ZoneComponent.h"

#include <string>

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void ZoneComponent::SetCount(int currentCount, int neededCount) {
    if (countText) countText->Text(std::to_string(currentCount) + "/" + std::to_string(neededCount));
}

void ZoneComponent::Unlock() {
    isUnlocked_ = true;
    if (blocker) blocker->SetActive(false);
}

void ZoneComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(moneyPos);
    map.Remap(blocker);
    map.Remap(countText);
}

}  // namespace Source::Scripts::Components
