// The level seen from above, as plain data: what the placement rules judge and the map draws.
// LevelSurvey fills it from a built prison and its navigation mesh.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// A box's outline on the floor, in world x and z [Units: m].
struct Footprint {
    std::array<glm::vec2, 4> corners{};
    bool Contains(glm::vec2 p) const;
    float DistanceTo(glm::vec2 p) const;  // 0 inside
    bool Overlaps(const Footprint& other, float slack = 0.01f) const;
    // Every corner of inner within this one, give or take slack.
    bool Holds(const Footprint& inner, float slack = 0.01f) const;
    float DistanceTo(const Footprint& other) const;  // 0 when they overlap
    glm::vec2 Middle() const;
};

struct PlanBox {
    std::string name;  // the scene object's name ("Wall.Cell1.Back")
    Footprint foot;
    float top = 0.0f;  // [Units: m]
    glm::vec4 color{1.0f};
};

// A trigger volume: the place the player or an agent is "in".
struct PlanTrigger {
    std::string name;   // the scene object
    std::string owner;  // the level file's object it belongs to
    Footprint foot;
    // Triggers of one owner, and of an owner and what stands below it, may overlap.
    std::vector<std::string> family;
};

// An unlock point: paying in takes the player's money while they stand on it.
struct PlanPad {
    std::string name, owner;
    Footprint foot;
    std::string cell;     // the cell it sells (empty for a zone's)
    std::string blocker;  // the blocker a zone's point removes
    std::string record;   // what the player's record calls it: a cell type or a zone
};

struct PlanCell {
    std::string name;
    Footprint volume;        // its trigger volume
    float pastDoor = 0.0f;   // how far it reaches past the front wall's inner face [Units: m]
    float pastWalls = 0.0f;  // how far past the side and back walls' inner faces [Units: m]
};

// A place a player goes: where ways start and end.
struct PlanPlace {
    std::string name, owner;
    glm::vec3 at{0.0f};
    Footprint foot;        // the volume the player stands in there
    bool walkedTo = true;  // an end of the ways (else only checked for reach)
    bool reached = true;   // on the navigation mesh from the player's start, every zone open
    glm::vec3 reachedAt{0.0f};
};

struct PlanWay {
    std::string from, to;
    std::vector<glm::vec3> corners;
    std::vector<std::string> crossedPads;  // the unlock points it passes over or through
    // Those that would take a walker's money: a zone's point touched anywhere on the way, a
    // cell's point (paid only standing still) touched from where the way ends, anywhere in
    // the volume the player stands in there.
    std::vector<std::string> payingPads;
};

struct PlanLabel {
    std::string name, owner;
    glm::vec3 at{0.0f};
    std::string hiddenBy;  // the wall between it and the camera, if any
    float hiddenTop = 0.0f;
};

struct PlanPoint {
    std::string name;
    glm::vec3 at{0.0f};
    bool spawn = false;  // else a waypoint
};

struct LevelPlan {
    std::vector<PlanBox> floors, walls, blockers, solids;
    std::vector<PlanTrigger> triggers;
    std::vector<PlanPad> pads;
    std::vector<PlanCell> cells;
    std::vector<PlanPlace> places;
    std::vector<PlanWay> ways;
    std::vector<PlanLabel> labels;
    std::vector<PlanPoint> points;
    std::vector<std::vector<glm::vec3>> navPolygons;
    std::vector<std::pair<std::string, glm::vec3>> objects;  // every placed object, for the map's names
    glm::vec3 start{0.0f};
};

}  // namespace content
