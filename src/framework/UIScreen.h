// A screen shows and hides one content object. Opening deactivates the elements to hide,
// closing activates the elements to show. Screens open with the game states they list.
#pragma once

#include <set>
#include <vector>

#include "framework/GameStateID.h"
#include "framework/IInjectable.h"
#include "platform/Component.h"

namespace platform {
class SceneObject;
}

namespace Corvane {

class IUIScreen {
public:
    virtual ~IUIScreen() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class UIScreen : public platform::Component, public IUIScreen, public IInjectable {
public:
    bool shouldOpenWithState = false;
    bool getScreenFromChild = true;
    platform::SceneObject* screen = nullptr;
    std::vector<GameStateID> statesToOpenWith;
    bool hideElementsOnOpen = false;  // authoring switch only
    bool showElementsOnHide = false;  // authoring switch only
    std::vector<platform::SceneObject*> elementsToHideOnOpen;
    std::vector<platform::SceneObject*> elementsToShowOnHide;
    std::set<GameStateID> statesMap;

    void Open() override;
    void Close() override;
    // Connects the screen's widgets; the UI manager calls it once, at start.
    virtual void Subscribe() {}
    // Puts transient windows away (UIManager::HideAllOtherScreens).
    virtual void Hide() {}
    void TryOpenWithState(GameStateID id);
    bool IsOpen() const;

    // Takes the content object and the state set when the screen is created.
    void Awake() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Corvane
