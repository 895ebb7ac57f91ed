/*
 * Updates the paid/price label of a cell's unlock point, shows or hides the point, and remaps its
 * coin spot and label when it is copied.
 */
#include "economy/CellUnlockComponent.h"

#include <string>

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void CellUnlockComponent::SetCount(int currentCount, int neededCount) {
    // A point without a label is allowed and ignores the count.
    if (countText) countText->Text(std::to_string(currentCount) + "/" + std::to_string(neededCount));
}

void CellUnlockComponent::Show(bool shown) { Object().SetActive(shown); }

void CellUnlockComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(moneyPos);
    map.Remap(countText);
}

}  // namespace Source::Scripts::Components
