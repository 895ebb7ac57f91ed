/*
 * Lists the player's amounts below zero as name and value, joined by commas; 0 is allowed, so an
 * empty string means that all three hold.
 */
#include "app/AmountInvariant.h"

#include "model/PlayerData.h"

namespace app {

std::string NegativeAmounts(const Source::Scripts::PlayerData& player) {
    const std::pair<const char*, int> amounts[] = {
        {"dollars", player.DollarsAmount()}, {"knives", player.KnifeAmount()}, {"things", player.ThingsAmount()}};
    std::string out;
    for (const auto& [name, amount] : amounts) {
        if (amount >= 0) continue;
        if (!out.empty()) out += ", ";
        out += std::string(name) + " " + std::to_string(amount);
    }
    return out;
}

}  // namespace app
