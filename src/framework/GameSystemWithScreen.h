#pragma once

#include "framework/GameSystem.h"

namespace Corvane {

// A system bound to one screen class; injection hands it the registered screen of that class.
template <class T>
class GameSystemWithScreen : public GameSystem {
public:
    void InjectFields(const Injector& in) override {
        GameSystem::InjectFields(in);
        in(screen);
    }

protected:
    T* screen = nullptr;
};

}  // namespace Corvane
