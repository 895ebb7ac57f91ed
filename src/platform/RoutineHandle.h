#pragma once

#include <cstdint>

namespace platform {

// Identifies a running routine; 0 is "no routine".
using RoutineHandle = std::uint64_t;

}  // namespace platform
