/*
 * Shows how much of a zone's price is paid and takes its blocker away. The label, bar and blocker
 * are each optional.
 */
#include "economy/ZoneComponent.h"

#include <string>

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void ZoneComponent::SetCount(int currentCount, int neededCount) {
    if (countText) countText->Text(std::to_string(currentCount) + "/" + std::to_string(neededCount));
    if (progressBar) {
        // The bar spans 0 to the price, so 150 of 1000 fills 15 percent.
        progressBar->Range(0.0f, static_cast<float>(neededCount));
        progressBar->Value(static_cast<float>(currentCount));
    }
}

void ZoneComponent::Unlock() {
    isUnlocked_ = true;
    // The blocker is switched off, not destroyed, and nothing here switches it on again.
    if (blocker) blocker->SetActive(false);
}

void ZoneComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(moneyPos);
    map.Remap(blocker);
    map.Remap(countText);
    map.Remap(progressBar);
}

}  // namespace Source::Scripts::Components
