#include "framework/SessionContext.h"

#include <stdexcept>
#include <string>

#include "platform/Engine.h"

namespace Corvane {

SessionContext& SessionContext::Current(const char* caller) {
    platform::Engine* engine = platform::Engine::Live();
    if (!engine)
        throw std::logic_error(std::string(caller) +
                               ": no game is running (the game's shared state lives with an engine, and none is alive)");
    return engine->OwnedService<SessionContext>();
}

}  // namespace Corvane
