/*
 * Turns a LevelPlan into a list of fault messages, one rule function after another, without
 * changing the plan. CheckPlacement hands the same output vector to each rule, and a rule appends
 * one line per fault. The measuring is done beforehand, when the plan is filled; here its numbers
 * are compared with small limits and put into words.
 */
#include "content/PlacementRules.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace content {

namespace {

const char* kFile = "assets/level.json: ";

// Keeps two significant digits: 0.254 becomes 0.25 and 12.3 becomes 12.
std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(v));
    return text;
}

// The brackets around the quoted owner make a std::string first, since two plain character
// pointers cannot be added. The name is left out when it repeats the owner.
std::string Object(const std::string& owner, const std::string& name) {
    return kFile + ("'" + owner + "'") + (name == owner ? "" : " (" + name + ")");
}

void PadsOnWays(const LevelPlan& plan, std::vector<std::string>& out) {
    std::map<std::string, std::vector<const PlanWay*>> crossed;
    for (const PlanWay& way : plan.ways)
        for (const std::string& pad : way.payingPads) crossed[pad].push_back(&way);
    // Walks the pads, not the map, so faults come in plan order, one per pad: with 3 paying ways
    // the first is named and the text adds 2 more.
    for (const PlanPad& pad : plan.pads) {
        const auto it = crossed.find(pad.name);
        if (it == crossed.end()) continue;
        const PlanWay& first = *it->second.front();
        const std::size_t more = it->second.size() - 1;
        out.push_back(Object(pad.owner, pad.name) + ": field 'at': an unlock point on the way from " + first.from +
                      " to " + first.to + (more ? " (and " + std::to_string(more) + " more ways)" : "") +
                      (pad.cell.empty() ? "; players walking through pay into it"
                                        : "; players stopping there pay into it"));
    }
}

void CellVolumes(const LevelPlan& plan, std::vector<std::string>& out) {
    constexpr float kSlack = 0.01f;  // [Units: m]
    // The slack absorbs rounding: 0.005 m past is accepted, 0.2 m is reported. Door and walls are
    // tested apart, so one cell can give two lines.
    for (const PlanCell& cell : plan.cells) {
        if (cell.pastDoor > kSlack)
            out.push_back(Object(cell.name, cell.name) + ": trigger volume: reaches " + Metres(cell.pastDoor) +
                          " m past its door; a player in the corridor would be in the cell");
        if (cell.pastWalls > kSlack)
            out.push_back(Object(cell.name, cell.name) + ": trigger volume: reaches " + Metres(cell.pastWalls) +
                          " m past its walls");
    }
}

bool Related(const PlanTrigger& a, const PlanTrigger& b) {
    const auto in = [](const std::vector<std::string>& family, const std::string& name) {
        return std::find(family.begin(), family.end(), name) != family.end();
    };
    // True when one trigger's object stands above the other: a family of Cell1.Pad and Cell1
    // contains the name Cell1.
    return in(a.family, b.name) || in(b.family, a.name);
}

void Overlaps(const LevelPlan& plan, std::vector<std::string>& out) {
    const auto& t = plan.triggers;
    // Each pair is met once, and the later trigger is the one the fault is filed under.
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t j = i + 1; j < t.size(); ++j)
            if (!Related(t[i], t[j]) && t[i].foot.Overlaps(t[j].foot))
                out.push_back(Object(t[j].owner, t[j].name) + ": trigger volume: overlaps " + t[i].name +
                              "'s; standing in one would count as standing in both");
}

void Reach(const LevelPlan& plan, std::vector<std::string>& out) {
    for (const PlanPlace& p : plan.places)
        if (!p.reached)
            out.push_back(Object(p.owner, p.name) + ": field 'at': not reachable on the navigation mesh from the "
                          "player's start with every zone open (the nearest point reached is " +
                          Metres(p.reachedAt.x) + ", " + Metres(p.reachedAt.z) + ")");
}

void Labels(const LevelPlan& plan, std::vector<std::string>& out) {
    for (const PlanLabel& l : plan.labels)
        if (!l.hiddenBy.empty())
            out.push_back(Object(l.owner, l.name) + ": field 'at': its world label at " + Metres(l.at.y) +
                          " m is hidden from the camera by " + l.hiddenBy + " (" + Metres(l.hiddenTop) + " m high)");
}

}  // namespace

// Every rule runs whatever the earlier ones found; an empty result means no fault.
std::vector<std::string> CheckPlacement(const LevelPlan& plan) {
    std::vector<std::string> out;
    PadsOnWays(plan, out);
    CellVolumes(plan, out);
    Overlaps(plan, out);
    Reach(plan, out);
    Labels(plan, out);
    return out;
}

}  // namespace content
