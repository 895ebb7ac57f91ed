#include "framework/UIManager.h"

#include "framework/Bootstrap.h"
#include "framework/TypeName.h"
#include "platform/Scene.h"

namespace Corvane {

void UIManager::Start() {
    uiScreens = GetScene().FindComponents<UIScreen>();
    uiScreensByType.clear();
    std::vector<UIScreen*> registered;
    for (UIScreen* s : uiScreens) {
        const std::type_index type(typeid(*s));
        if (type == std::type_index(typeid(UIScreen))) continue;
        if (!uiScreensByType.emplace(type, s).second)
            throw std::logic_error("two active screens of class " + TypeName(type) +
                                   ": one per class is allowed");
        registered.push_back(s);
    }
    for (UIScreen* s : registered) {
        Bootstrap::itemsToInject.push_back(s);
        s->Subscribe();
    }
    subscriptions += Bootstrap::StateEnterEvent.Subscribe(&UIManager::TryOpenScreenWithState);
    subscriptions += Bootstrap::StateExitEvent.Subscribe([](GameStateID) { CloseAllScreens(); });
    CloseAllScreens();
}

void UIManager::OnDestroy() {
    uiScreens.clear();
    uiScreensByType.clear();
}

void UIManager::OpenScreen(std::type_index type) {
    const auto it = uiScreensByType.find(type);
    if (it != uiScreensByType.end()) it->second->Open();
}

void UIManager::CloseScreen(std::type_index type) {
    const auto it = uiScreensByType.find(type);
    if (it != uiScreensByType.end()) it->second->Close();
}

void UIManager::CloseAllScreens() {
    for (std::size_t i = 0; i < uiScreens.size(); ++i) uiScreens[i]->Close();
}

void UIManager::HideAllOtherScreens() {
    for (std::size_t i = 0; i < uiScreens.size(); ++i) uiScreens[i]->Hide();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
    for (std::size_t i = 0; i < uiScreens.size(); ++i) uiScreens[i]->TryOpenWithState(id);
}

}  // namespace Corvane
