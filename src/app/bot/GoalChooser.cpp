/*
 * Turns one state report (JSON) into the autopilot's next move by trying rules in a fixed order of
 * urgency and returning the first that yields a decision. Choose sets the clock and updates the
 * remembered prices before the rules run, because the set-aside test compares against that clock
 * and the spending rule reads those prices. The rules are const and return nullopt to pass the
 * turn on, so a rule that finds nothing costs nothing but its place in the queue. Moves the caller
 * reports as failed or finished are held back by their key until a deadline, which lets the next
 * best choice through.
 */
#include "app/bot/GoalChooser.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace app::bot {

namespace {

using nlohmann::json;
using Kind = BotDecision::Kind;

// Used for two questions: whether an enemy may be hunted and whether dropped dollars may be
// fetched. Distance is measured on the ground plane.
constexpr float kDangerRadius = 4.5f;      // a hunted enemy this near one that hits back is left [Units: m]
constexpr float kLooseLootRadius = 12.0f;  // dropped loot this near is picked up first [Units: m]
constexpr float kLanded = 0.3f;            // an item higher than this is still in the air [Units: m]
constexpr float kCellRadius = 3.5f;        // an item this near a cell's middle lies in it [Units: m]
constexpr int kThingsToCarry = 10;         // things carried before a trip to the line or the shop
constexpr int kKnivesOnStack = 4;          // knives on a line's stack worth the walk
// From this balance on, the safe is visited ahead of selling and looting; a smaller one waits
// until only hunting would be left.
constexpr int kSafeWorthAWalk = 40;        // [Units: $]
constexpr float kShopInPassing = 4.0f;     // before the workshop, a things shop this near sells a few [Units: m]

// A field of an object, null when it is missing (a block a level does not have).
const json& F(const json& j, const std::string& key) {
    // Static, so the returned reference outlives the call. Iterating this null runs a loop zero
    // times, which is why the rules loop over blocks without checking that they exist.
    static const json kNone;
    if (!j.is_object()) return kNone;
    const auto it = j.find(key);
    return it == j.end() ? kNone : *it;
}
// Two levels deep: a missing outer block gives null, and looking into null gives null again.
const json& F(const json& j, const std::string& a, const std::string& b) { return F(F(j, a), b); }

// Anything but a three-element array reads as the world origin, so an object without a position is
// treated as standing there.
glm::vec3 Vec(const json& v) {
    if (!v.is_array() || v.size() != 3) return glm::vec3(0.0f);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Distance on the ground, with height (y) ignored.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// First entry of that name, or nullptr when there is none or the list is no array. The pointer
// points into the report and is good only as long as the report lives.
const json* Named(const json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (const json& e : list)
        if (e.value("name", "") == name) return &e;
    return nullptr;
}

// An object the report does not list counts as inactive.
bool Active(const json& state, const std::string& object) {
    const json* o = Named(F(state, "objects"), object);
    return o && o->value("active", false);
}

// A missing or non-numeric field counts as 0, so callers can compare amounts without checking
// first.
int Int(const json& v, const char* field) {
    const auto it = v.find(field);
    return it != v.end() && it->is_number() ? it->get<int>() : 0;
}

// "35/150" as what is still to pay (115); nothing for any other text.
std::optional<int> Remaining(const json& label) {
    if (!label.is_string()) return std::nullopt;
    int paid = 0, price = 0;
    // Both numbers must be read: "400$" yields one and is rejected rather than taken for a price.
    if (std::sscanf(label.get<std::string>().c_str(), "%d/%d", &paid, &price) != 2) return std::nullopt;
    // Clamped at 0, so an overpaid label never gives a negative price.
    return std::max(0, price - paid);
}

// The first whole number in a label ("400$" is 400).
std::optional<int> Number(const json& text) {
    if (!text.is_string()) return std::nullopt;
    const std::string s = text.get<std::string>();
    std::size_t i = 0;
    while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return std::nullopt;
    // Nine digits at most, so the largest value is 999999999, which fits an int and keeps stoi
    // from throwing on a longer run of digits.
    return std::stoi(s.substr(i, 9));
}

BotDecision Make(Kind kind, std::string target, std::string why) {
    BotDecision d;
    d.kind = kind;
    d.target = std::move(target);
    d.why = std::move(why);
    return d;
}

// A zone the report does not mention counts as closed.
bool ZoneOpen(const json& state, const char* zone) {
    const json& z = F(F(state, "player"), "zones", zone);
    return z.is_object() && z.value("isUnlocked", false);
}

bool Joined(const json& state) { return !F(state, "business").value("barrier", true); }

// Where the enemies that can hit the character stand.
std::vector<glm::vec3> Dangers(const json& state) {
    std::vector<glm::vec3> out;
    for (const json& e : F(state, "enemies"))
        if (e.value("active", false) && e.value("dangerous", false) && e.value("health", 0.0) > 0.0)
            out.push_back(Vec(F(e, "position")));
    return out;
}

// True when p is more than kDangerRadius from every danger. A danger at x 0, z 0 rules out a point
// at x 3, z 3, since the distance is about 4.24 m.
bool Safe(const std::vector<glm::vec3>& dangers, glm::vec3 p) {
    for (const glm::vec3& d : dangers)
        if (Flat(d, p) <= kDangerRadius) return false;
    return true;
}

// These names serve as suffixes of the window texts, as words in the log and as keys in prices_
// and maxed_. Both lists share those maps, so a name must not appear in both or they would
// overwrite each other.
constexpr std::array<const char*, 3> kPlayerRows = {"Weapon", "Speed", "Health"};
constexpr std::array<const char*, 2> kProductionRows = {"Courier", "Employee"};

}  // namespace

// A later call for the same key replaces the deadline. Set at 100 s for 15 s, a move is refused
// until the report's time reaches 115 and is free from then on. `now` has to be on the same clock
// as that time.
void GoalChooser::SetAside(const std::string& key, double now, double seconds) { asideUntil_[key] = now + seconds; }

// The key leaves out `why`, so a changed count or price does not free a move. It also means that
// moves to one object share a fate: setting aside PlayerUpgradePoint holds back every upgrade
// bought there, and a cell given up while fleeing is not looted either.
bool GoalChooser::Aside(const BotDecision& d) const {
    const auto it = asideUntil_.find(d.Key());
    return it != asideUntil_.end() && it->second > now_;
}

// Prices can be read only while their window is in the report, so they are kept for the decisions
// made after walking away. A row showing neither a maximum nor a readable price leaves the old
// knowledge untouched.
void GoalChooser::Remember(const json& state) {
    for (const json& w : F(state, "windows")) {
        const json& texts = F(w, "texts");
        // value() throws on anything but an object, so a window without texts is skipped first.
        if (!texts.is_object()) continue;
        const auto row = [&](const std::string& prefix, const char* type) {
            const std::string name = prefix + type;
            if (texts.contains(name + ".Max.Text")) {
                maxed_[type] = true;
            } else if (const auto p = Number(texts.value(name + ".Price", json()))) {
                // A readable price means there is another level to buy, so an earlier maximum is
                // withdrawn.
                maxed_[type] = false;
                prices_[type] = *p;
            }
        };
        for (const char* t : kPlayerRows) row("UpgradeRow.", t);
        for (const char* t : kProductionRows) row("ProductionUpgradeRow.", t);
        if (const auto p = Number(texts.value("JoinBusinessWindow.Price", json()))) prices_["Join"] = *p;
    }
}

// Buttons come before the canMove test, so one that is shown gets pressed even while the character
// is held. Fleeing comes before any errand, and the tutorial before the money loop. A tutorial
// step that returns nullopt falls through to Economy.
BotDecision GoalChooser::Choose(const json& state) {
    // Must come first: Aside measures every deadline against now_.
    now_ = state.value("time", 0.0);
    Remember(state);
    if (auto d = PressShown(state)) return *d;
    if (!state.value("canMove", true)) return Make(Kind::Wait, "", "waiting: the game holds the character");
    if (auto d = Flee(state)) return *d;
    if (auto d = PickUpDollars(state)) return *d;
    if (auto d = Tutorial(state)) return *d;
    if (auto d = Economy(state)) return *d;
    return Make(Kind::Wait, "", "waiting for the cells to refill");
}

// A hint's button, a rank reward, a knife shop's sale, or a purchase in the window the
// character stands in.
std::optional<BotDecision> GoalChooser::PressShown(const json& state) const {
    // The order is the priority. Spend walks to an upgrade point for its cheapest row, but once
    // the window is open the first pressable button in this list is the one bought.
    static const std::array<const char*, 10> kOrder = {
        "TutorialOkButton",       "TutorialLootButton",  "RankClaimButton", "SellButton",
        "JoinBusinessButton",     "UpgradeButton.Weapon", "UpgradeButton.Health",
        "UpgradeButton.Speed",    "ProductionUpgradeButton.Employee", "ProductionUpgradeButton.Courier"};
    for (const char* name : kOrder) {
        const json* b = Named(F(state, "buttons"), name);
        if (b && b->value("shown", false) && b->value("pressable", false))
            return Make(Kind::Press, name, std::string("pressing ") + name);
    }
    return std::nullopt;
}

// The common gate for walks to objects: nullopt when the target is inactive or set aside, so
// callers can go straight on to their next option.
std::optional<BotDecision> GoalChooser::Walk(const json& state, const std::string& object, std::string why) const {
    if (!Active(state, object)) return std::nullopt;
    BotDecision d = Make(Kind::WalkToObject, object, std::move(why));
    if (Aside(d)) return std::nullopt;
    return d;
}

std::optional<BotDecision> GoalChooser::Tutorial(const json& state) const {
    const json& t = F(state, "tutorial");
    // Without a running step there is nothing to follow, and the money loop takes over.
    if (!t.is_object() || !F(t, "step").is_string()) return std::nullopt;
    const std::string step = F(t, "step").get<std::string>();
    const int things = Int(F(state, "player"), "things");
    if (step == "LetsMakeMoneyTutorialStep") return Hunt(state);
    if (step == "ShowLockPrisonCellTutorialStep") {
        // Spend answers only when the cheapest purchase is affordable; until then the dollars are
        // earned by hunting.
        if (auto d = Spend(state)) return d;
        return Hunt(state);
    }
    if (step == "UnlockSpawnLootTutorialStep" || step == "NewLootTutorialStep") {
        // The current cell first, since LootACell skips the cell the character stands in.
        if (auto d = LootHere(state)) return d;
        return LootACell(state);
    }
    if (step == "ArrowToShopTutorialStep" && F(t, "arrowTarget").is_string()) {
        const std::string shop = F(t, "arrowTarget").get<std::string>();
        // Before the business is joined the knives' arrow points at its entrance: the money
        // loop saves up for the join and passes by there.
        if (shop == "BusinessEntrance") return std::nullopt;
        // With empty hands the visit would sell nothing, so nullopt lets Economy gather something
        // first.
        if (Int(F(state, "player"), "knives") > 0 || things > 0)
            return Walk(state, shop, "walking to " + shop + " where the arrow points");
        return std::nullopt;
    }
    if (step == "WaitUnlockMainZoneTutorialStep" && ZoneOpen(state, "MainZone"))
        return Walk(state, "BusinessEntrance", "walking to BusinessEntrance to see the business");
    if (step == "BringLootTutorialStep") return Walk(state, "ProductionLine0.Give", "walking to ProductionLine0 to bring things");
    // Works backwards from the goal: knives on the stack are taken; without any, carried things
    // are fed to the line; with nothing carried but a pile in the line, the bot waits. If none of
    // these holds, Economy fetches things.
    if (step == "TakeKnivesTutorialStep") {
        const json* line = Named(F(state, "productionLines"), "ProductionLine0");
        if (line && Int(*line, "stack") > 0)
            return Walk(state, "ProductionLine0.Take", "walking to ProductionLine0.Take to take the first knives");
        if (things > 0)
            return Walk(state, "ProductionLine0.Give",
                        "walking to ProductionLine0 to feed it " + std::to_string(things) + " things");
        // A Wait, not nullopt: nullopt would hand over to Economy, which could walk the character
        // off.
        if (line && Int(*line, "pile") > 0) return Make(Kind::Wait, "", "waiting for ProductionLine0's knives");
    }
    return std::nullopt;
}

// Ordered so that a cell already entered is emptied first, then money is spent, collected and
// earned. Carrying 6 things is not yet a trip (the threshold is 10), so another cell is looted if
// one has items; only when none does are the 6 delivered.
std::optional<BotDecision> GoalChooser::Economy(const json& state) const {
    const json& player = F(state, "player");
    if (auto d = LootHere(state)) return d;
    if (auto d = Spend(state)) return d;
    const int safe = Int(F(state, "safe"), "balance");
    if (safe >= kSafeWorthAWalk)
        if (auto d = Walk(state, "Safe", "walking to Safe to empty " + std::to_string(safe) + "$")) return d;
    if (auto d = SellKnives(state)) return d;
    for (const json& line : F(state, "productionLines")) {
        if (!line.value("active", false) || Int(line, "stack") < kKnivesOnStack) continue;
        const std::string take = line.value("name", "") + ".Take";
        if (auto d = Walk(state, take, "walking to " + take + " to take " + std::to_string(Int(line, "stack")) + " knives"))
            return d;
    }
    if (Int(player, "things") >= kThingsToCarry)
        if (auto d = GetRidOfThings(state, "")) return d;
    // The few steps into a shop at hand (the tutorial's arrow ends a few metres short of it).
    if (const json* shop = Named(F(state, "objects"), "ThingsShop");
        shop && Int(player, "things") > 0 && !ZoneOpen(state, "MainZone") &&
        Flat(Vec(F(state, "position")), Vec(F(*shop, "position"))) < kShopInPassing)
        if (auto d = GetRidOfThings(state, "")) return d;
    if (auto d = LootACell(state)) return d;
    if (Int(player, "things") > 0)
        if (auto d = GetRidOfThings(state, "")) return d;
    // A second chance for a balance under kSafeWorthAWalk, now that hunting is the only thing
    // left.
    if (safe > 0)
        if (auto d = Walk(state, "Safe", "walking to Safe to empty " + std::to_string(safe) + "$")) return d;
    return Hunt(state);
}

// Out of the reach of an enemy that hits back: to the place in sight farthest from them all.
std::optional<BotDecision> GoalChooser::Flee(const json& state) const {
    // Fleeing needs a dangerous enemy among those named in the attack list; one merely standing
    // near does not trigger it.
    bool hit = false;
    for (const json& name : F(F(state, "combat"), "attack")) {
        const json* e = name.is_string() ? Named(F(state, "enemies"), name.get<std::string>()) : nullptr;
        hit = hit || (e && e->value("dangerous", false));
    }
    if (!hit) return std::nullopt;
    const auto dangers = Dangers(state);
    std::optional<BotDecision> best;
    float farthest = 0.0f;
    for (const json& o : F(state, "objects")) {
        const std::string kind = o.value("kind", "");
        if (!o.value("active", false) || (kind != "cell" && kind != "shop" && kind != "cellUnlock")) continue;
        const glm::vec3 p = Vec(F(o, "position"));
        // A place scores by its closest danger, and the highest score wins. One 6 m and 20 m from
        // two dangers scores 6 and loses to one 9 m and 10 m away, which scores 9.
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec3& d : dangers) nearest = std::min(nearest, Flat(d, p));
        BotDecision d = Make(Kind::WalkToObject, o.value("name", ""), "running from a stronger enemy to " + o.value("name", ""));
        if (Aside(d) || nearest <= farthest) continue;
        farthest = nearest;
        best = d;
    }
    return best;
}

// Dollars dropped by a hit enemy, lying near.
std::optional<BotDecision> GoalChooser::PickUpDollars(const json& state) const {
    const glm::vec3 at = Vec(F(state, "position"));
    const auto dangers = Dangers(state);
    std::optional<BotDecision> best;
    // Starting at the limit instead of infinity makes one comparison do both jobs: drop what lies
    // too far off and keep the nearest.
    float nearest = kLooseLootRadius;
    for (const json& item : F(state, "loot")) {
        if (item.value("type", "") != "Money") continue;
        const glm::vec3 p = Vec(F(item, "position"));
        if (p.y > kLanded || !Safe(dangers, p)) continue;  // still flying, or under a guard's fist
        BotDecision d = Make(Kind::WalkToPoint, "", "picking up " + std::to_string(Int(item, "reward")) + "$ dropped");
        // Must be set before Aside, because the key of a point is its x and z in tenths of a
        // metre, cut off: x 3.47, z 8.12 gives "34,81". Items within the same tenth count as one
        // spot.
        d.point = p;
        if (Aside(d) || Flat(p, at) >= nearest) continue;
        nearest = Flat(p, at);
        best = d;
    }
    return best;
}

// The cheapest purchase in sight, when the dollars carried pay for all of it.
std::optional<BotDecision> GoalChooser::Spend(const json& state) const {
    const int dollars = Int(F(state, "player"), "dollars");
    std::vector<Candidate> in;
    for (const json& cell : F(state, "cells")) {
        const json& point = F(cell, "unlockPoint");
        if (!point.is_object()) continue;
        const std::string name = cell.value("name", "") + ".Unlock";
        if (const auto left = Remaining(F(point, "label")))
            in.push_back({*left, Make(Kind::WalkToObject, name, "walking to " + name + " to buy the cell for " +
                                                                    std::to_string(*left) + "$")});
    }
    for (const json& zone : F(state, "zonePoints")) {
        // The defaults lean towards skipping: a point that does not say it is locked and active is
        // no candidate.
        if (zone.value("unlocked", true) || !zone.value("active", false)) continue;
        const std::string name = zone.value("name", "");
        if (const auto left = Remaining(F(zone, "label")))
            in.push_back({*left, Make(Kind::WalkToObject, name, "walking to " + name + " to open the zone for " +
                                                                    std::to_string(*left) + "$")});
    }
    if (!Joined(state) && ZoneOpen(state, "MainZone")) {
        const auto p = prices_.find("Join");
        const int price = p == prices_.end() ? 0 : p->second;  // unseen: go and read it
        in.push_back({price, Make(Kind::WalkToObject, "BusinessEntrance",
                                  "walking to BusinessEntrance to join the business for " + std::to_string(price) + "$")});
    }
    const auto rows = [&](const auto& types, const char* point, bool open) {
        if (!open) return;
        for (const char* type : types) {
            const auto m = maxed_.find(type);
            if (m != maxed_.end() && m->second) continue;
            const auto p = prices_.find(type);
            // A price not yet seen counts as 0, which makes the row the cheapest and affordable at
            // once. The walk opens its window, Remember reads the real price, and later choices
            // use that.
            const int price = p == prices_.end() ? 0 : p->second;
            in.push_back({price, Make(Kind::WalkToObject, point,
                                      std::string("walking to ") + point + " to buy " + type + " for " +
                                          std::to_string(price) + "$")});
        }
    };
    rows(kPlayerRows, "PlayerUpgradePoint", ZoneOpen(state, "MainZone"));
    rows(kProductionRows, "ProductionUpgradePoint", Joined(state));
    // Points into `in`, so nothing may be added to the vector from here on.
    const Candidate* best = nullptr;
    for (const Candidate& c : in) {
        if (!Active(state, c.decision.target) || Aside(c.decision)) continue;
        // Strictly cheaper, so on a tie the earlier entry stays: cells, then zones, the join, the
        // player's rows and the production rows.
        if (!best || c.price < best->price) best = &c;
    }
    if (!best || best->price > dollars) return std::nullopt;
    return best->decision;
}

// The nearest things item in the cell the character stands in.
std::optional<BotDecision> GoalChooser::LootHere(const json& state) const {
    if (!F(state, "currentCell").is_string()) return std::nullopt;
    const json* cell = Named(F(state, "objects"), F(state, "currentCell").get<std::string>());
    if (!cell) return std::nullopt;
    // The cell's middle decides which items belong to it; the character's position decides which
    // of them is nearest.
    const glm::vec3 middle = Vec(F((*cell), "position")), at = Vec(F(state, "position"));
    std::optional<BotDecision> best;
    float nearest = std::numeric_limits<float>::max();
    for (const json& item : F(state, "loot")) {
        const glm::vec3 p = Vec(F(item, "position"));
        if (item.value("type", "") != "Things" || Flat(p, middle) > kCellRadius) continue;
        BotDecision d = Make(Kind::WalkToPoint, "", "grabbing things in " + F(state, "currentCell").get<std::string>());
        d.point = p;
        if (Aside(d) || Flat(p, at) >= nearest) continue;
        nearest = Flat(p, at);
        best = d;
    }
    return best;
}

// The nearest open cell with loot in it.
std::optional<BotDecision> GoalChooser::LootACell(const json& state) const {
    const glm::vec3 at = Vec(F(state, "position"));
    std::optional<BotDecision> best;
    float nearest = std::numeric_limits<float>::max();
    for (const json& cell : F(state, "cells")) {
        // A cell that does not say it is unlocked counts as locked.
        if (cell.value("locked", true) || Int(cell, "items") == 0) continue;
        const std::string name = cell.value("name", "");
        if (F(state, "currentCell") == name) continue;  // what is left here is out of reach
        const json* o = Named(F(state, "objects"), name);
        if (!o) continue;
        const auto d = Walk(state, name, "walking to " + name + " to loot " + std::to_string(Int(cell, "items")) + " things");
        const float far = Flat(Vec(F((*o), "position")), at);
        if (d && far < nearest) {
            nearest = far;
            best = d;
        }
    }
    return best;
}

// Things go to the line with the smallest pile once the workshop is open, else to the shop.
std::optional<BotDecision> GoalChooser::GetRidOfThings(const json& state, const char*) const {
    const int things = Int(F(state, "player"), "things");
    const json* lightest = nullptr;
    // The null test comes first, so the first active line is taken without a comparison. Ties keep
    // the earlier line: of piles 7, 3 and 3 the second wins.
    for (const json& line : F(state, "productionLines"))
        if (line.value("active", false) && (!lightest || Int(line, "pile") < Int(*lightest, "pile"))) lightest = &line;
    // Only the lightest line is tried. If its Give point is inactive or set aside, the things go
    // to the shop instead.
    if (lightest && ZoneOpen(state, "MainZone")) {
        const std::string give = lightest->value("name", "") + ".Give";
        if (auto d = Walk(state, give, "walking to " + give + " to feed it " + std::to_string(things) + " things"))
            return d;
    }
    return Walk(state, "ThingsShop", "walking to ThingsShop to sell " + std::to_string(things) + " things");
}

// Picks the nearer of the two shops that can be walked to, so one that is inactive or set aside
// leaves the other.
std::optional<BotDecision> GoalChooser::SellKnives(const json& state) const {
    const int knives = Int(F(state, "player"), "knives");
    if (knives == 0) return std::nullopt;
    const glm::vec3 at = Vec(F(state, "position"));
    std::optional<BotDecision> best;
    float nearest = std::numeric_limits<float>::max();
    for (const char* shop : {"KnifeShop", "KnifeShop2"}) {
        const json* o = Named(F(state, "objects"), shop);
        if (!o) continue;
        auto d = Walk(state, shop, std::string("walking to ") + shop + " to sell " + std::to_string(knives) + " knives");
        if (d && Flat(Vec(F((*o), "position")), at) < nearest) {
            nearest = Flat(Vec(F((*o), "position")), at);
            best = d;
        }
    }
    return best;
}

// The nearest enemy that cannot hit back and stands away from any that can.
std::optional<BotDecision> GoalChooser::Hunt(const json& state) const {
    const glm::vec3 at = Vec(F(state, "position"));
    const auto dangers = Dangers(state);
    std::optional<BotDecision> best;
    float nearest = std::numeric_limits<float>::max();
    for (const json& e : F(state, "enemies")) {
        // An enemy that does not say otherwise counts as dangerous, and one without health as
        // dead; neither is hunted.
        if (!e.value("active", false) || e.value("dangerous", true) || e.value("health", 0.0) <= 0.0) continue;
        const glm::vec3 p = Vec(F(e, "position"));
        const bool safe = Safe(dangers, p);
        const std::string name = e.value("name", "");
        BotDecision d = Make(Kind::StayNear, name, "hunting " + name + " for dollars");
        if (!safe || Aside(d) || Flat(p, at) >= nearest) continue;
        nearest = Flat(p, at);
        best = d;
    }
    return best;
}

}  // namespace app::bot
