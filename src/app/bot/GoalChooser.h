// The autopilot's judgement: from the state report alone (what a player sees on the screen and
// remembers of it), the next thing to do. The tutorial's hints first, then the money loop:
// loot cells, feed the lines or sell, take and sell knives, empty the safe, and spend on the
// cheapest purchase in sight (cells, zones, the business, every upgrade level). Enemies that
// hit back are left alone; the harmless ones are hunted for their dollars and rank points.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot/BotDecision.h"

namespace app::bot {

class GoalChooser {
public:
    BotDecision Choose(const nlohmann::json& state);

    // The move with this key cannot be made now (no way there, or it did nothing): leave it
    // alone for a while. [Units: s]
    void SetAside(const std::string& key, double now, double seconds);

private:
    struct Candidate {
        int price = 0;  // what it still costs [Units: $]
        BotDecision decision;
    };

    void Remember(const nlohmann::json& state);
    bool Aside(const BotDecision& d) const;
    std::optional<BotDecision> PressShown(const nlohmann::json& state) const;
    std::optional<BotDecision> Tutorial(const nlohmann::json& state) const;
    std::optional<BotDecision> Economy(const nlohmann::json& state) const;
    std::optional<BotDecision> Spend(const nlohmann::json& state) const;
    std::optional<BotDecision> Flee(const nlohmann::json& state) const;
    std::optional<BotDecision> PickUpDollars(const nlohmann::json& state) const;
    std::optional<BotDecision> LootHere(const nlohmann::json& state) const;
    std::optional<BotDecision> LootACell(const nlohmann::json& state) const;
    std::optional<BotDecision> GetRidOfThings(const nlohmann::json& state, const char* why) const;
    std::optional<BotDecision> SellKnives(const nlohmann::json& state) const;
    std::optional<BotDecision> Hunt(const nlohmann::json& state) const;
    std::optional<BotDecision> Walk(const nlohmann::json& state, const std::string& object, std::string why) const;

    double now_ = 0.0;
    std::map<std::string, double> asideUntil_;  // by decision key
    // Prices read off the windows when they were last open, by row ("Weapon", "Courier",
    // "Join"); a row seen at its top is "max".
    std::map<std::string, int> prices_;
    std::map<std::string, bool> maxed_;
};

}  // namespace app::bot
