// The prison as its data files describe it. Load reads and checks everything (the level file
// and the tables) and keeps the steps that build it; Build makes the scene from them, as
// often as the scene is loaded.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "content/ConfigTables.h"
#include "content/Prefabs.h"
#include "content/TutorialNodes.h"

namespace content {

class Level {
public:
    // Throws ContentError naming the file, the object and the field at fault.
    static Level Load(const std::filesystem::path& assetsDir);

    void Build(platform::Scene& scene) const;
    ConfigTables& Tables() const { return *tables_; }

private:
    std::shared_ptr<ConfigTables> tables_;
    std::shared_ptr<TutorialNodes> tutorial_;
    std::vector<BuildStep> steps_;
};

}  // namespace content
