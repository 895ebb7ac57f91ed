/*
 * Draws a level as a plan from above and writes it as a PNG. When a data dir is given,
 * DrawLevelMap reads the player's record before anything else, so an unreadable one ends the run
 * before the level is loaded. The survey's plan then sets the size of the canvas, Draw puts the
 * level on it and Legend explains the colours below. The plan's x and z serve as the picture's two
 * axes, and height is dropped.
 */
#include "app/LevelMap.h"

#include <algorithm>
#include <limits>
#include <set>

#include "backend/MapCanvas.h"
#include "content/Level.h"
#include "content/LevelSurvey.h"
#include "framework/Base64.h"
#include "framework/PlayerDataInstaller.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/StorageError.h"

namespace app {

namespace {

// A plan 40 m wide, with the 1 m Bounds adds on each side, takes 42 * 16 = 672 px before margins.
// Legend prints the scale as an int, so a fraction would be cut off there.
constexpr float kPixelsPerMetre = 16.0f;
constexpr int kMargin = 24;
constexpr int kLegendHeight = 64;

const glm::vec4 kInk{0.1f, 0.1f, 0.12f, 1.0f};
const glm::vec4 kWall{0.25f, 0.25f, 0.28f, 1.0f};
const glm::vec4 kBlocker{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kMesh{0.2f, 0.45f, 0.9f, 0.12f};
const glm::vec4 kMeshEdge{0.2f, 0.45f, 0.9f, 0.35f};
const glm::vec4 kTrigger{0.45f, 0.2f, 0.65f, 0.12f};
const glm::vec4 kTriggerEdge{0.45f, 0.2f, 0.65f, 0.9f};
const glm::vec4 kPad{1.0f, 0.85f, 0.2f, 0.8f};
const glm::vec4 kCrossed{0.9f, 0.1f, 0.1f, 0.85f};
const glm::vec4 kBought{0.3f, 0.75f, 0.3f, 0.8f};
const glm::vec4 kWay{0.1f, 0.3f, 0.6f, 0.25f};
const glm::vec4 kSpawn{0.85f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kWaypoint{0.2f, 0.55f, 0.95f, 1.0f};
const glm::vec4 kStart{0.1f, 0.7f, 0.2f, 1.0f};

std::vector<glm::vec2> Corners(const content::Footprint& f) { return {f.corners.begin(), f.corners.end()}; }

// Drops the height: (3, 1.5, -2) becomes (3, -2).
std::vector<glm::vec2> Flat(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec2> out;
    for (const glm::vec3 p : points) out.emplace_back(p.x, p.z);
    return out;
}

// What the record has paid for in full: cell types and zones by their record names.
struct Record {
    // Cells and zones share this one set, so a name used by both kinds would mark both as bought.
    std::set<std::string> bought;
    int cellsUnlocked = 0;
};

// Returns nullopt only after writing the reason to err. A StorageError passes through to
// DrawLevelMap, which reports it.
std::optional<Record> ReadRecord(const std::filesystem::path& dataDir, std::ostream& err) {
    // Checked before the database is opened, so a wrong directory is reported by its path.
    if (!std::filesystem::exists(dataDir / "cellblock.db")) {
        err << "cellblock: " << dataDir.string() << " holds no game (no cellblock.db)\n";
        return std::nullopt;
    }
    platform::GameDatabase database(dataDir);
    platform::PreferencesStore store(database);
    Record record;
    // An empty Record, not nullopt: the map is still drawn, with nothing marked as bought.
    if (!store.Has(Corvane::PlayerDataInstaller::saveKey)) return record;  // a game never saved
    const auto bytes = Corvane::DecodeBase64(store.Get(Corvane::PlayerDataInstaller::saveKey));
    std::string error;
    // Bad Base64 skips the decoder and leaves error empty, which is why the message below picks
    // its reason by bytes.
    const auto data = bytes ? Source::Scripts::DecodePlayerData(*bytes, error) : std::nullopt;
    if (!data) {
        err << "cellblock: the player's record in " << dataDir.string() << " cannot be read ("
            << (bytes ? error : "not Base64") << ")\n";
        return std::nullopt;
    }
    // A missing dictionary counts as nothing bought, and a cell paid for in part has isUnlocked
    // false and stays out.
    if (data->cellsData.cellsDictionary)
        for (const auto& [type, cell] : *data->cellsData.cellsDictionary)
            if (cell.isUnlocked) record.bought.insert(Source::Scripts::ToString(type));
    if (data->zoneData.zonesDictionary)
        for (const auto& [type, zone] : *data->zoneData.zonesDictionary)
            if (zone.isUnlocked) record.bought.insert(Source::Scripts::ToString(type));
    record.cellsUnlocked = data->cellsUnlocked;
    return record;
}

// Only floors and walls count; a pad or trigger beyond them does not widen the picture. Corners
// from (0, 0) to (10, 6) give lo (-1, -1) and hi (11, 7).
void Bounds(const content::LevelPlan& plan, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::vec2(std::numeric_limits<float>::max());
    // lowest(), as min() is the smallest positive float and would hide corners at negative
    // coordinates.
    hi = glm::vec2(std::numeric_limits<float>::lowest());
    for (const auto* list : {&plan.floors, &plan.walls})
        for (const content::PlanBox& b : *list)
            for (const glm::vec2 c : b.foot.corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
    // Without a single corner lo is still above hi; both collapse to the origin and the padding
    // leaves a 2 x 2 m area.
    if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
    lo -= 1.0f;
    hi += 1.0f;
}

void Legend(backend::MapCanvas& map, const std::optional<Record>& record) {
    const float top = static_cast<float>(map.LegendTop()) + 16.0f;
    // The mesh colour gets four times its alpha here, 0.48 for 0.12, so that a small swatch can be
    // seen.
    const std::pair<glm::vec4, const char*> keys[] = {
        {kMesh * glm::vec4(1, 1, 1, 4), "navigation mesh"}, {kWall, "wall"}, {kBlocker, "blocker"},
        {kTriggerEdge, "trigger volume"}, {kPad, "unlock point"}, {kCrossed, "unlock point on a way"},
        {kBought, "bought"}, {kSpawn, "spawn point"}, {kWaypoint, "waypoint"}, {kStart, "player's start"}};
    float x = kMargin;
    for (const auto& [color, text] : keys) {
        map.SwatchAtPixel({x, top}, color);
        map.TextAtPixel({x + 18, top}, text, 11, kInk);
        // The width is estimated at 7 px a letter: "navigation mesh" has 15, so x goes from 24 to
        // 24 + 18 + 105 + 14 = 161.
        x += 18 + 7.0f * static_cast<float>(std::string(text).size()) + 14;
    }
    map.TextAtPixel({static_cast<float>(kMargin), top + 22},
                    "blue lines: the shortest ways between cells, shops, lines and upgrade points; 1 m = " +
                        std::to_string(static_cast<int>(kPixelsPerMetre)) + " px, north up" +
                        (record ? "; the record keeps no position: the character starts at the player's start" : ""),
                    11, kInk);
}

// Goes from the wide areas to the small marks and the names, so that what is drawn later is not
// covered by floors or mesh. Without a record nothing counts as bought.
void Draw(backend::MapCanvas& map, const content::LevelPlan& plan, const std::optional<Record>& record) {
    for (const content::PlanBox& f : plan.floors) map.Shape(Corners(f.foot), f.color * glm::vec4(1, 1, 1, 0.55f), kInk, 1);
    for (const auto& polygon : plan.navPolygons) map.Shape(Flat(polygon), kMesh, kMeshEdge, 0.5f);
    for (const content::PlanWay& way : plan.ways) map.Path(Flat(way.corners), kWay, 1.2f);
    for (const content::PlanBox& w : plan.walls) map.Shape(Corners(w.foot), kWall, kWall, 1);
    for (const content::PlanBox& b : plan.blockers) {
        // The zone is what follows the first dot: "Gate.Yard" gives "Yard". Without a dot find
        // returns npos, npos + 1 wraps to 0 and the whole name is used.
        const std::string zone = b.name.substr(b.name.find('.') + 1);
        const bool open = record && record->bought.count(zone);
        map.Shape(Corners(b.foot), open ? kBought : kBlocker, kInk, 1);
    }
    for (const content::PlanTrigger& t : plan.triggers) map.Shape(Corners(t.foot), kTrigger, kTriggerEdge, 1);
    // Gathered from all ways before the pads are drawn, as a pad's colour depends on whether at
    // least one way crosses it.
    std::set<std::string> crossed;
    for (const content::PlanWay& way : plan.ways) crossed.insert(way.crossedPads.begin(), way.crossedPads.end());
    for (const content::PlanPad& pad : plan.pads) {
        const bool bought = record && record->bought.count(pad.record);
        // Bought wins over crossed: a pad already paid for is green even when a way runs over it.
        map.Shape(Corners(pad.foot), bought ? kBought : crossed.count(pad.name) ? kCrossed : kPad, kInk, 1);
        if (bought) map.Text(pad.foot.Middle() - glm::vec2(0, 1.3f), "bought", 10, kInk);
    }
    for (const content::PlanPoint& p : plan.points) map.Dot({p.at.x, p.at.z}, 3.5f, p.spawn ? kSpawn : kWaypoint, kInk);
    map.Dot({plan.start.x, plan.start.z}, 6.0f, kStart, kInk);
    for (const auto& [name, at] : plan.objects) map.Text({at.x, at.z}, name, 11, kInk);
}

}  // namespace

int DrawLevelMap(const std::filesystem::path& assetsDir, const std::filesystem::path& png,
                 const std::optional<std::filesystem::path>& dataDir, std::ostream& out, std::ostream& err) {
    std::optional<Record> record;
    if (dataDir) {
        try {
            record = ReadRecord(*dataDir, err);
        } catch (const platform::StorageError& e) {
            err << "cellblock: " << e.what() << "\n";
        }
        // Reached with the reason already on err, from ReadRecord or from the catch above.
        if (!record) return 1;
    }
    // Outside the try, so faults in the data files go up to the caller.
    const content::Level level = content::Level::Load(assetsDir);
    const content::LevelPlan plan = content::LevelSurvey::Take(level);
    glm::vec2 lo, hi;
    Bounds(plan, lo, hi);
    backend::MapCanvas map(lo, hi, kPixelsPerMetre, kMargin, kLegendHeight);
    Draw(map, plan, record);
    Legend(map, record);
    std::string why;
    if (!map.WritePng(png, why)) {
        err << "cellblock: cannot write the map " << png.string() << " (" << why << ")\n";
        return 1;
    }
    const glm::ivec2 size = map.Size();
    out << png.string() << ": the level from above, " << size.x << " x " << size.y << " px, " << plan.ways.size()
        << " ways\n";
    return 0;
}

}  // namespace app
