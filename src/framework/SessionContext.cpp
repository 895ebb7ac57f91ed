/*
 * Reaches the session through the engine that owns it. Find and Current both look up the live
 * engine and pass it to Of; they differ when there is none: Find gives nullptr, Current throws.
 */
#include "framework/SessionContext.h"

#include <stdexcept>
#include <string>

#include "platform/Engine.h"

namespace Corvane {

SessionContext& SessionContext::Of(platform::Engine& engine) { return engine.OwnedService<SessionContext>(); }

SessionContext* SessionContext::Find() {
    platform::Engine* engine = platform::Engine::Live();
    return engine ? &Of(*engine) : nullptr;
}

SessionContext& SessionContext::Current(const char* caller) {
    platform::Engine* engine = platform::Engine::Live();
    if (!engine)
        throw std::logic_error(std::string(caller) +
                               ": no game is running (the game's shared state lives with an engine, and none is alive)");
    return Of(*engine);
}

}  // namespace Corvane
