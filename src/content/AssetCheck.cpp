/*
 * Loads the level from an assets directory, gathers faults into one ContentErrors and turns the
 * outcome into a report with a one-line summary. Placement faults join the list only when loading
 * left it empty.
 */
#include "content/AssetCheck.h"

#include "content/ContentErrors.h"
#include "content/Level.h"
#include "content/LevelSurvey.h"
#include "content/PlacementRules.h"

namespace content {

std::string AssetReport::Summary(const std::string& shownDir) const {
    // Both "assets" and "assets/" come out as "assets/: ...". The emptiness test goes first
    // because back() needs at least one character.
    std::string dir = shownDir;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir + ": " + std::to_string(files) + " files, " + std::to_string(objects) + " objects, " +
           (errors.empty() ? "no error" : std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors"));
}

AssetReport CheckAssets(const std::filesystem::path& assetsDir) {
    AssetReport report;
    report.files = static_cast<int>(Level::DataFiles().size());
    ContentErrors errors;
    const Level level = Level::Load(assetsDir, errors);
    report.objects = level.ObjectCount();
    // The rules need the level built, which only a sound one is.
    if (errors.Empty()) {
        errors.Collect([&] {
            for (std::string& fault : CheckPlacement(LevelSurvey::Take(level))) errors.Add(std::move(fault));
        });
    }
    // Copied out last, so that placement faults are included.
    report.errors = errors.Messages();
    return report;
}

}  // namespace content
