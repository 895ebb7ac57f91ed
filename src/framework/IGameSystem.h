// The nine framework callbacks of a game system. A class that implements this interface
// directly (not through GameSystem) is called for every one of them.
#pragma once

namespace Corvane {

class IGameSystem {
public:
    virtual ~IGameSystem() = default;
    virtual void OnGameStart() = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnInit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnCustomTick() = 0;  // part of the interface; never delivered
    virtual void OnStateExit() = 0;
    virtual void OnGameEnd() = 0;
};

}  // namespace Corvane
