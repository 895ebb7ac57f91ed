/*
 * Waits for the pre-start signal, then has every registered system fill its fields from the shared
 * objects and the additional ones.
 */
#include "framework/InjectionsInstaller.h"

#include "framework/Bootstrap.h"

namespace Corvane {

void InjectionsInstaller::Process() {
    subscriptions += Bootstrap::GamePreStartEvent().Subscribe(this, &InjectionsInstaller::Inject);
}

void InjectionsInstaller::Inject() {
    std::vector<IInjectable*> items = Bootstrap::itemsToInject();
    // Appended last because the last match wins: an additional object replaces a shared one in any
    // field whose type fits both.
    items.insert(items.end(), additionalInjections.begin(), additionalInjections.end());
    Inject(Bootstrap::systems(), items);
}

void InjectionsInstaller::Inject(const std::map<std::type_index, GameSystem*>& systems,
                                 const std::vector<IInjectable*>& injections) {
    if (systems.empty() || injections.empty()) return;
    const Injector in(injections);
    for (const auto& [type, system] : systems) system->InjectFields(in);
}

}  // namespace Corvane
