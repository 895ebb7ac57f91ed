// Which of the nine callbacks a system class overrides, as a bit set.
#pragma once

#include <cstdint>

namespace Corvane {

enum class SystemCallback : std::uint16_t {
    GameStart = 1 << 0,
    StateEnter = 1 << 1,
    Init = 1 << 2,
    Update = 1 << 3,
    LateUpdate = 1 << 4,
    FixedUpdate = 1 << 5,
    CustomTick = 1 << 6,
    StateExit = 1 << 7,
    GameEnd = 1 << 8,
};

using SystemCallbacks = std::uint16_t;
constexpr SystemCallbacks kAllSystemCallbacks = 0x1ff;

constexpr SystemCallbacks Bit(SystemCallback c) { return static_cast<SystemCallbacks>(c); }

}  // namespace Corvane
