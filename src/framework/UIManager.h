// Registers one screen per class when the scene starts, hands them to injection, wires them,
// and follows the game states: every state exit closes all screens, every state entry opens
// the screens that list it.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/GameStateID.h"
#include "framework/TypeName.h"
#include "framework/UIScreen.h"
#include "platform/Component.h"

namespace Corvane {

class UIManager : public platform::Component {
public:
    // The registry lives in the game session (SessionContext); without a live engine these
    // throw std::logic_error.
    static std::map<std::type_index, UIScreen*>& uiScreensByType();
    static std::vector<UIScreen*>& uiScreens();

    void Start() override;
    void OnDestroy() override;

    static void OpenScreen(std::type_index type);
    static void CloseScreen(std::type_index type);
    template <class T>
    static void OpenScreen() {
        OpenScreen(std::type_index(typeid(T)));
    }
    template <class T>
    static void CloseScreen() {
        CloseScreen(std::type_index(typeid(T)));
    }
    template <class T>
    static T* GetUIScreen();
    static void CloseAllScreens();
    static void HideAllOtherScreens();
    static void TryOpenScreenWithState(GameStateID id);
};

template <class T>
T* UIManager::GetUIScreen() {
    const auto& registered = uiScreensByType();
    const auto it = registered.find(std::type_index(typeid(T)));
    if (it == registered.end())
        throw std::out_of_range("no screen of class " + TypeName(typeid(T)) + " is registered");
    return static_cast<T*>(it->second);
}

}  // namespace Corvane
