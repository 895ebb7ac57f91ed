/*
 * Runs a level for one frame in an engine of its own and measures the result into a LevelPlan.
 * LevelSurvey::Take sets up the engine, opens the blockers and then calls the passes of Surveyor,
 * which share the scene, the mesh and the plan they append to. Later passes read what earlier ones
 * stored: hiding labels needs the walls, reach needs the places, and ways need places, pads and
 * blockers. Positions are judged on the floor, where a glm::vec2 holds world x and z; heights come
 * in when a wall may hide a label.
 */
#include "content/LevelSurvey.h"

#include <algorithm>
#include <cmath>

#include "actors/EnemyComponent.h"
#include "actors/NPCPointComponent.h"
#include "actors/PlayerComponent.h"
#include "actors/SpawnPointComponent.h"
#include "content/LevelNavigation.h"
#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "economy/SafeComponent.h"
#include "economy/ShopComponent.h"
#include "economy/ZoneComponent.h"
#include "actors/BusinessUnlockComponent.h"
#include "model/Enums.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneNode.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/ProductionComponent.h"
#include "production/ProductionTrigger.h"
#include "production/ProductionUpgradePointComponent.h"

namespace content {

namespace {

namespace C = Source::Scripts::Components;
using platform::SceneObject;

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

// Sends the four bottom corners through the full matrix, so turn and scale are included. They go
// round the outline in order, local (-x,-z), (+x,-z), (+x,+z), (-x,+z), and LineOf relies on that
// order.
Footprint FootOf(const platform::SceneNode& node, glm::vec3 center, glm::vec3 size) {
    const glm::mat4 m = node.LocalToWorld();
    Footprint f;
    const glm::vec2 signs[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 local = center + 0.5f * size * glm::vec3(signs[i].x, -1.0f, signs[i].y);
        f.corners[i] = Flat(glm::vec3(m * glm::vec4(local, 1.0f)));
    }
    return f;
}

// Measures the middle of the upper face, which is the highest point only while the box is not
// tilted.
float TopOf(const platform::SceneNode& node, glm::vec3 center, glm::vec3 size) {
    return (node.LocalToWorld() * glm::vec4(center + glm::vec3(0, size.y / 2, 0), 1.0f)).y;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The level file's object a scene object was built for: its ancestor right below the world.
const SceneObject& OwnerOf(const SceneObject& o) {
    const SceneObject* at = &o;
    while (at->Parent() && at->Parent()->Name() != "World") at = at->Parent();
    return *at;
}

std::vector<std::string> FamilyOf(const SceneObject& o) {
    std::vector<std::string> names;
    for (const SceneObject* at = &o; at && at->Name() != "World"; at = at->Parent()) names.push_back(at->Name());
    return names;
}

// Characters carry triggers of their own that move with them; they are no placement.
bool OnACharacter(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->Parent()) {
        if (at->GetComponent<C::EnemyComponent>() || at->GetComponent<C::PlayerComponent>()) return true;
        for (const char* p : {"Player", "Courier", "Enemy", "Prisoner", "Item"})
            if (StartsWith(at->Name(), p)) return true;
    }
    return false;
}

// The box is a unit cube around the node, so its scale is its size: centred at y 1.5 with a y
// scale of 3, the top is 1.5 + 0.5 * 3 = 3 m.
PlanBox BoxOf(const SceneObject& o) {
    PlanBox b;
    b.name = o.Name();
    b.foot = FootOf(o.Node(), glm::vec3(0.0f), glm::vec3(1.0f));
    b.top = TopOf(o.Node(), glm::vec3(0.0f), glm::vec3(1.0f));
    if (const auto* r = o.GetComponent<platform::MeshRenderer>(); r && r->SharedMaterial())
        b.color = r->SharedMaterial()->color;
    return b;
}

// Each segment's ends must lie strictly on opposite sides of the other's line. For a (0,0), b
// (2,0), c (1,-1), d (1,1) the side values are -2 and 2, then 2 and -2, so both products are -4
// and they cross. An end that merely touches gives 0 and does not count.
bool Crosses(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0.0f && side(c, d, a) * side(c, d, b) < 0.0f;
}

// The blocker's line on the floor: along its length, through its middle.
std::pair<glm::vec2, glm::vec2> LineOf(const PlanBox& blocker) {
    // Corners 0 and 1 share the low local z side, 2 and 3 the high one, so the line runs along
    // local z.
    const auto& c = blocker.foot.corners;
    return {(c[0] + c[1]) * 0.5f, (c[2] + c[3]) * 0.5f};
}

// Holds references only, so the scene, the mesh and the plan must outlive it. The collecting
// passes append and never clear, so each is run once per plan.
class Surveyor {
public:
    Surveyor(const platform::Scene& scene, platform::NavMesh& mesh, LevelPlan& plan)
        : scene_(scene), mesh_(mesh), plan_(plan) {}

    void Geometry() {
        scene_.ForEachObject([&](SceneObject& o) {
            if (StartsWith(o.Name(), "Floor.")) plan_.floors.push_back(BoxOf(o));
            else if (StartsWith(o.Name(), "Wall.")) plan_.walls.push_back(BoxOf(o));
            else if (StartsWith(o.Name(), "Blocker.")) plan_.blockers.push_back(BoxOf(o));
            if (Placed(o)) plan_.objects.emplace_back(o.Name(), o.Node().Position());
        }, true);
    }

    // An object the level file places, by its name: the lines by theirs, not their parent's.
    static bool Placed(const SceneObject& o) {
        if (o.GetComponent<C::ProductionComponent>()) return true;
        if (!o.Parent() || o.Parent()->Name() != "World" || o.GetComponent<platform::Camera>()) return false;
        // The parent of a line gives way to the line, which is listed itself.
        for (const auto& child : o.Children())
            if (child->GetComponent<C::ProductionComponent>()) return false;
        return !StartsWith(o.Name(), "Floor.") && !StartsWith(o.Name(), "Wall.") && !StartsWith(o.Name(), "Blocker.");
    }

    void Triggers() {
        scene_.ForEachObject([&](SceneObject& o) {
            const auto* box = o.GetComponent<platform::BoxCollider>();
            if (!box || !box->IsTrigger() || OnACharacter(o)) return;
            // A cell that needs no buying never shows its unlock point.
            if (o.GetComponent<C::CellUnlockComponent>() && !o.ActiveSelf()) return;
            const auto* cell = o.GetComponent<C::PrisonCellComponent>();
            // A cell's collider is sized at start, from the cell's own values.
            const glm::vec3 center = cell ? cell->centerCollider : box->Center();
            const glm::vec3 size = cell ? cell->sizeCell : box->Size();
            // Pushed before the pads below, which copy their outline from triggers.back().
            plan_.triggers.push_back({o.Name(), OwnerOf(o).Name(), FootOf(o.Node(), center, size), FamilyOf(o)});
            if (cell) Cell(o, *cell);
            // The owner's name goes in as the cell, and Way compares it with the owners of its two
            // ends. A zone's pad leaves the cell empty, which is how Way tells the two kinds
            // apart.
            if (const auto* unlock = o.GetComponent<C::CellUnlockComponent>())
                plan_.pads.push_back({o.Name(), OwnerOf(o).Name(), plan_.triggers.back().foot, OwnerOf(o).Name(), "",
                                      Source::Scripts::ToString(unlock->Type())});
            if (const auto* zone = o.GetComponent<C::ZoneComponent>())
                plan_.pads.push_back({o.Name(), OwnerOf(o).Name(), plan_.triggers.back().foot, "",
                                      zone->blocker ? zone->blocker->Name() : "", Source::Scripts::ToString(zone->ZoneType())});
            Place(o, *box);
        }, true);
    }

    void Points() {
        scene_.ForEachObject([&](SceneObject& o) {
            const bool spawn = o.GetComponent<C::SpawnPointComponent>() != nullptr;
            if (!spawn && !o.GetComponent<C::NPCPointComponent>()) return;
            plan_.points.push_back({o.Name(), o.Node().Position(), spawn});
            // With walkedTo false these are tested by Reach but never become ends of a way, so the
            // empty outline is not measured against.
            plan_.places.push_back({o.Name(), OwnerOf(o).Name(), o.Node().Position(), {}, false});
        }, true);
    }

    void Reach() {
        for (PlanPlace& p : plan_.places) {
            const platform::NavPath path = mesh_.FindPath(plan_.start, p.at);
            p.reachedAt = path.corners.empty() ? plan_.start : path.corners.back();
            // A complete path is not enough, since it may end at a mesh point beside the place.
            // With a slack of 0.6 m, an end 0.5 m away on the floor passes and one 0.7 m away
            // fails; height is not compared.
            p.reached = path.status == platform::NavPathStatus::Complete &&
                        glm::distance(Flat(p.reachedAt), Flat(p.at)) <= LevelSurvey::kReachSlack;
        }
    }

    // Pairs the ends once each, so 4 places give 6 searches. The pointers into places stay valid
    // because Way appends only to ways.
    void Ways() {
        std::vector<const PlanPlace*> ends;
        for (const PlanPlace& p : plan_.places)
            if (p.walkedTo) ends.push_back(&p);
        for (std::size_t i = 0; i < ends.size(); ++i)
            for (std::size_t j = i + 1; j < ends.size(); ++j) Way(*ends[i], *ends[j]);
    }

    void Labels() {
        const platform::Camera* camera = nullptr;
        scene_.ForEachObject([&](SceneObject& o) {
            if (const auto* c = o.GetComponent<platform::Camera>(); c && c->IsMain() && !camera) camera = c;
        }, true);
        // One direction serves for all labels, the reverse of the camera's view. With no camera it
        // points straight up, and Hide then leaves every label visible.
        const glm::vec3 toCamera = camera ? -camera->Object().Node().Forward() : glm::vec3(0, 1, 0);
        scene_.ForEachObject([&](SceneObject& o) {
            const auto* canvas = o.GetComponent<platform::Canvas>();
            if (!canvas || !canvas->WorldSpace() || OnACharacter(o)) return;
            PlanLabel label{o.Name(), OwnerOf(o).Name(), o.Node().Position(), "", 0.0f};
            Hide(label, toCamera);
            plan_.labels.push_back(label);
        }, true);
    }

private:
    void Cell(const SceneObject& o, const C::PrisonCellComponent& cell) {
        // In the cell's frame the room lies in z -6..0 and x -3..3, inside walls 0.2 m thick.
        constexpr float kHalfRoom = 3.0f, kRoom = 6.0f, kWall = 0.2f;
        const glm::vec3 lo = cell.centerCollider - cell.sizeCell * 0.5f;
        const glm::vec3 hi = cell.centerCollider + cell.sizeCell * 0.5f;
        PlanCell c;
        c.name = o.Name();
        c.volume = FootOf(o.Node(), cell.centerCollider, cell.sizeCell);
        // The front wall's inner face is at z -0.2. A volume centred at z -3 and 6 m deep ends at
        // z 0, so it reaches 0 - (-0.2) = 0.2 m past; one that stops short gives a negative value.
        c.pastDoor = hi.z - (-kWall);
        // The worst of both sides and the back, or 0 when none is passed; a volume up to x 3 gives
        // 3 - 2.8 = 0.2 m.
        c.pastWalls = std::max({0.0f, (-kHalfRoom + kWall) - lo.x, hi.x - (kHalfRoom - kWall), (-kRoom + kWall) - lo.z});
        plan_.cells.push_back(c);
    }

    void Place(const SceneObject& o, const platform::BoxCollider& box) {
        const bool cell = o.GetComponent<C::PrisonCellComponent>() != nullptr;
        const bool walked = cell || o.GetComponent<C::ShopComponent>() || o.GetComponent<C::ProductionTrigger>() ||
                            o.GetComponent<C::PlayerUpgradePointComponent>() ||
                            o.GetComponent<C::ProductionUpgradePointComponent>();
        const bool other = o.GetComponent<C::ZoneComponent>() || o.GetComponent<C::SafeComponent>() ||
                           o.GetComponent<C::BusinessUnlockComponent>();
        if (!walked && !other) return;
        // A cell's place is the middle of its room, whatever its collider's centre; elsewhere the
        // box's centre is dropped to local y 0.
        const glm::vec3 center = cell ? glm::vec3(0, 0, -3) : box.Center() * glm::vec3(1, 0, 1);
        const auto* pc = o.GetComponent<C::PrisonCellComponent>();
        plan_.places.push_back({o.Name(), OwnerOf(o).Name(), glm::vec3(o.Node().LocalToWorld() * glm::vec4(center, 1.0f)),
                                FootOf(o.Node(), pc ? pc->centerCollider : box.Center(), pc ? pc->sizeCell : box.Size()),
                                walked});
    }

    void Way(const PlanPlace& a, const PlanPlace& b) {
        const platform::NavPath path = mesh_.FindPath(a.at, b.at);
        if (path.corners.size() < 2) return;
        PlanWay way{a.name, b.name, path.corners, {}, {}};
        for (const PlanPad& pad : plan_.pads) {
            // Walking to a cell means it is bought: its point is gone. A zone's point goes
            // once the zone is paid, which a way through its blocker needs.
            if (!pad.cell.empty() && (pad.cell == a.owner || pad.cell == b.owner)) continue;
            if (!pad.blocker.empty() && ThroughBlocker(way, pad.blocker)) continue;
            const bool zone = pad.cell.empty();
            if (Touches(way, pad.foot, zone ? LevelSurvey::kTouchReach : 0.0f)) way.crossedPads.push_back(pad.name);
            // Compares outlines, not the path: a cell's pad 0.4 m from the volume at either end
            // pays even when the way itself never comes near it.
            const bool stopsOn = pad.foot.DistanceTo(a.foot) <= LevelSurvey::kTouchReach ||
                                 pad.foot.DistanceTo(b.foot) <= LevelSurvey::kTouchReach;
            if (zone ? Touches(way, pad.foot, LevelSurvey::kTouchReach) : stopsOn) way.payingPads.push_back(pad.name);
        }
        plan_.ways.push_back(std::move(way));
    }

    bool ThroughBlocker(const PlanWay& way, const std::string& name) const {
        for (const PlanBox& blocker : plan_.blockers) {
            if (blocker.name != name) continue;
            const auto [c, d] = LineOf(blocker);
            for (std::size_t i = 0; i + 1 < way.corners.size(); ++i)
                if (Crosses(Flat(way.corners[i]), Flat(way.corners[i + 1]), c, d)) return true;
        }
        return false;
    }

    static bool Touches(const PlanWay& way, const Footprint& foot, float reach) {
        constexpr float kStep = 0.1f;  // [Units: m]
        for (std::size_t i = 0; i + 1 < way.corners.size(); ++i) {
            const glm::vec2 a = Flat(way.corners[i]), b = Flat(way.corners[i + 1]);
            // Rounding up keeps samples at most 0.1 m apart: a 0.25 m segment gets 3 steps and 4
            // samples. The minimum of 1 avoids dividing by zero when two corners coincide.
            const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / kStep)));
            for (int s = 0; s <= steps; ++s)
                if (foot.DistanceTo(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))) <= reach)
                    return true;
        }
        return false;
    }

    // Walks from the label towards the camera until the line is above every wall.
    void Hide(PlanLabel& label, glm::vec3 toCamera) const {
        const glm::vec2 flat = Flat(toCamera);
        // Seen from straight above no wall comes between, and a line that does not rise would
        // never climb to the highest wall top and end the loop below.
        if (glm::length(flat) < 1e-4f || toCamera.y <= 0.0f) return;
        // For toCamera (0, 0.8, -0.6) the rise is 0.8 / 0.6 = 1.33. From a label at 1 m among
        // walls 3 m high the loop runs to about d = 1.5; a wall 0.6 m away is met at height 1.8,
        // under its top, and hides the label.
        const float rise = toCamera.y / glm::length(flat);  // metres up per metre across
        const glm::vec2 dir = glm::normalize(flat);
        float highest = 0.0f;
        for (const PlanBox& w : plan_.walls) highest = std::max(highest, w.top);
        constexpr float kStep = 0.05f;  // [Units: m]
        for (float d = kStep; label.at.y + rise * d < highest; d += kStep) {
            const glm::vec2 p = Flat(label.at) + dir * d;
            const float height = label.at.y + rise * d;
            for (const PlanBox& w : plan_.walls)
                if (height < w.top && w.foot.Contains(p)) {
                    // Steps go outwards from the label, so this is the nearest wall found and the
                    // search ends with it. A filled hiddenBy is what marks the label as hidden.
                    label.hiddenBy = w.name;
                    label.hiddenTop = w.top;
                    return;
                }
        }
    }

    const platform::Scene& scene_;
    platform::NavMesh& mesh_;
    LevelPlan& plan_;
};

}  // namespace

LevelPlan LevelSurvey::Take(const Level& level) {
    LevelPlan plan;
    platform::Engine engine;
    platform::NavigationWorld navigation;
    LevelNavigation baker(engine, navigation);
    // NavBlocker looks the baker up when it is enabled, so the services go in before the scene
    // loads.
    engine.AddService(navigation);
    engine.AddService(baker);
    engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
    engine.LoadScene(0);
    engine.Frame(1.0f / 60);
    const platform::Scene& scene = engine.GetScene();
    platform::NavMesh& mesh = *navigation.Mesh();
    Surveyor survey(scene, mesh, plan);
    survey.Geometry();
    // Every zone open: the places are judged as a player meets them once they paid.
    for (const PlanBox& b : plan.blockers) baker.BlockerOpen(b.name, true);
    // Without a player the start stays at the origin.
    if (const auto* player = scene.FindFirst<C::PlayerComponent>()) plan.start = player->Object().Node().Position();
    plan.navPolygons = mesh.Polygons();
    // Triggers and Points collect the places, so they come before Reach and Ways.
    survey.Triggers();
    survey.Points();
    survey.Reach();
    survey.Ways();
    survey.Labels();
    // The plan holds copies only, so it outlives the engine that ends here.
    return plan;
}

}  // namespace content
