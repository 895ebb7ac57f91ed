/*
 * Start rebuilds the session's two screen registries from the scene. The map keyed by class then
 * serves calls that name one screen type, and the plain list serves calls that reach every screen.
 * Start and OnDestroy work on the session of the component's own engine, while the static calls go
 * to the live engine's session.
 */
#include "framework/UIManager.h"

#include "framework/Bootstrap.h"
#include "framework/SessionContext.h"
#include "framework/TypeName.h"
#include "platform/Scene.h"

namespace Corvane {

std::map<std::type_index, UIScreen*>& UIManager::uiScreensByType() {
    return SessionContext::Current("UIManager::uiScreensByType").uiScreensByType;
}

std::vector<UIScreen*>& UIManager::uiScreens() { return SessionContext::Current("UIManager::uiScreens").uiScreens; }

void UIManager::Start() {
    SessionContext& session = SessionContext::Of(GetEngine());
    session.uiScreens = GetScene().FindComponents<UIScreen>();
    session.uiScreensByType.clear();
    std::vector<UIScreen*> registered;
    for (UIScreen* s : session.uiScreens) {
        // typeid of the dereferenced pointer gives the screen's actual class, so a lookup by a
        // base class does not find it.
        const std::type_index type(typeid(*s));
        // A plain UIScreen is neither mapped, injected nor subscribed, so several may coexist;
        // through the list it still follows the states.
        if (type == std::type_index(typeid(UIScreen))) continue;
        if (!session.uiScreensByType.emplace(type, s).second)
            throw std::logic_error("two active screens of class " + TypeName(type) +
                                   ": one per class is allowed");
        registered.push_back(s);
    }
    // A second pass, so that a duplicate class throws before any screen is wired and each
    // Subscribe sees the complete map.
    for (UIScreen* s : registered) {
        session.itemsToInject.push_back(s);
        s->Subscribe();
    }
    subscriptions += session.stateEnterEvent.Subscribe(&UIManager::TryOpenScreenWithState);
    subscriptions += session.stateExitEvent.Subscribe([](GameStateID) { CloseAllScreens(); });
    CloseAllScreens();
}

void UIManager::OnDestroy() {
    SessionContext& session = SessionContext::Of(GetEngine());
    session.uiScreens.clear();
    session.uiScreensByType.clear();
}

void UIManager::OpenScreen(std::type_index type) {
    // An unregistered class is ignored here, whereas GetUIScreen throws for it.
    const auto& registered = uiScreensByType();
    const auto it = registered.find(type);
    if (it != registered.end()) it->second->Open();
}

void UIManager::CloseScreen(std::type_index type) {
    const auto& registered = uiScreensByType();
    const auto it = registered.find(type);
    if (it != registered.end()) it->second->Close();
}

// By index, each time through the list: a screen's Close may change it.
void UIManager::CloseAllScreens() {
    const auto& screens = uiScreens();
    for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->Close();
}

void UIManager::HideAllOtherScreens() {
    const auto& screens = uiScreens();
    for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->Hide();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
    const auto& screens = uiScreens();
    for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->TryOpenWithState(id);
}

}  // namespace Corvane
