#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "framework/IInstaller.h"
#include "framework/IInjectable.h"

namespace Corvane {

class GameSystem;

// Hands the injection list to every registered system at the pre-start signal.
class InjectionsInstaller : public Installer {
public:
    int Order() const override { return 100; }
    void Process() override;

    void Inject();
    static void Inject(const std::map<std::type_index, GameSystem*>& systems,
                       const std::vector<IInjectable*>& injections);

    // Configuration assets injected after the shared objects.
    std::vector<IInjectable*> additionalInjections;
};

}  // namespace Corvane
