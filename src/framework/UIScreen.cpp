/*
 * Shows and hides a screen by switching its content object on and off. Awake settles which object
 * that is and prepares the states for lookup. A screen without content still switches its linked
 * elements, but never counts as open.
 */
#include "framework/UIScreen.h"

#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Corvane {

void UIScreen::Awake() {
    if (getScreenFromChild) {
        if (Object().Children().empty())
            platform::DebugLog().Write("UI", "screen " + Object().Name() +
                                                 " takes its content from a child but has none");
        else
            screen = Object().Children().front().get();
    }
    // Copied once, so later changes to statesToOpenWith have no effect until Awake runs again.
    statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void UIScreen::Open() {
    for (platform::SceneObject* o : elementsToHideOnOpen) o->SetActive(false);
    if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
    for (platform::SceneObject* o : elementsToShowOnHide) o->SetActive(true);
    if (screen) screen->SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
    if (shouldOpenWithState && statesMap.count(id)) Open();
}

bool UIScreen::IsOpen() const { return screen && screen->ActiveSelf(); }

void UIScreen::RemapReferences(const platform::CloneMap& map) {
    map.Remap(screen);
    map.Remap(elementsToHideOnOpen);
    map.Remap(elementsToShowOnHide);
}

}  // namespace Corvane
