// The base of every game system: a scene component with the nine framework callbacks, all
// empty. The framework calls a system only for the callbacks its class (or a base between it
// and GameSystem) overrides, found at compile time when the system is added to the scene.
#pragma once

#include <type_traits>

#include "framework/GameConfig.h"
#include "framework/IGameSystem.h"
#include "framework/Injector.h"
#include "framework/SystemCallbacks.h"
#include "platform/Component.h"

namespace Source::Scripts {
class PlayerData;
class GameData;
}  // namespace Source::Scripts

namespace Corvane {

class GameSystem : public platform::Component, public IGameSystem {
public:
    void OnGameStart() override {}
    void OnStateEnter() override {}
    void OnInit() override {}
    void OnUpdate() override {}
    void OnLateUpdate() override {}
    void OnFixedUpdate() override {}
    void OnCustomTick() override {}
    void OnStateExit() override {}
    void OnGameEnd() override {}

    SystemCallbacks Callbacks() const { return callbacks_; }

    // Names the fields injection may fill. A class with injectable fields of its own
    // overrides this, calls its base's version first, then names each field: `in(field)`.
    virtual void InjectFields(const Injector& in);

    template <class Self>
    static void ComponentAdded(Self& self);

protected:
    GameSystem() = default;

    Source::Scripts::PlayerData* player = nullptr;
    GameConfig* config = nullptr;
    Source::Scripts::GameData* game = nullptr;

private:
    SystemCallbacks callbacks_ = 0;
};

template <class Self>
constexpr SystemCallbacks CallbacksOverriddenBy() {
    SystemCallbacks m = 0;
    const auto mark = [&m](bool overridden, SystemCallback c) {
        if (overridden) m |= Bit(c);
    };
    using Base = void (GameSystem::*)();
    mark(!std::is_same_v<decltype(&Self::OnGameStart), Base>, SystemCallback::GameStart);
    mark(!std::is_same_v<decltype(&Self::OnStateEnter), Base>, SystemCallback::StateEnter);
    mark(!std::is_same_v<decltype(&Self::OnInit), Base>, SystemCallback::Init);
    mark(!std::is_same_v<decltype(&Self::OnUpdate), Base>, SystemCallback::Update);
    mark(!std::is_same_v<decltype(&Self::OnLateUpdate), Base>, SystemCallback::LateUpdate);
    mark(!std::is_same_v<decltype(&Self::OnFixedUpdate), Base>, SystemCallback::FixedUpdate);
    mark(!std::is_same_v<decltype(&Self::OnCustomTick), Base>, SystemCallback::CustomTick);
    mark(!std::is_same_v<decltype(&Self::OnStateExit), Base>, SystemCallback::StateExit);
    mark(!std::is_same_v<decltype(&Self::OnGameEnd), Base>, SystemCallback::GameEnd);
    return m;
}

template <class Self>
void GameSystem::ComponentAdded(Self& self) {
    static_cast<GameSystem&>(self).callbacks_ = CallbacksOverriddenBy<Self>();
}

// Which callbacks to deliver to a system: those its class overrides, or all nine for a
// class that implements IGameSystem without GameSystem.
SystemCallbacks CallbacksOf(const IGameSystem& system);

}  // namespace Corvane
