/*
 * Forwards framework messages unchanged to the platform's development log.
 */
#include "framework/LogExtensions.h"

#include "platform/Log.h"

namespace Corvane {

void LogExtensions::Log(std::string_view message) { platform::DevLog().Write(message); }

}  // namespace Corvane
