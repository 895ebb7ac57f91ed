#pragma once

#include <string_view>

namespace Corvane {

// The framework's development log: silent unless the game runs with --dev-log.
struct LogExtensions {
    static void Log(std::string_view message);
};

}  // namespace Corvane
