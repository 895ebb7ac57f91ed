// How the autopilot decides, as the protocol's `bot` command names it ("mode"). One row a mode,
// so a new way of deciding is one more row and the protocol refuses a name that has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::bot {

enum class BotMode {
    State,  // decides from the whole state report (the default)
};

struct BotModeName {
    const char* name;
    BotMode mode;
};

inline constexpr BotModeName kBotModes[] = {
    {"state", BotMode::State},
};

inline std::optional<BotMode> FindBotMode(std::string_view name) {
    for (const BotModeName& m : kBotModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

// "state" (and any more, comma-separated), for the message that refuses another name.
inline std::string BotModeNames() {
    std::string names;
    for (const BotModeName& m : kBotModes) names += (names.empty() ? "" : ", ") + std::string(m.name);
    return names;
}

}  // namespace app::bot
