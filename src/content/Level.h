// The prison as its data files describe it. Load reads and checks everything (the level file
// and the tables) and keeps the steps that build it; Build makes the scene from them, as
// often as the scene is loaded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ConfigTables.h"
#include "content/Prefabs.h"
#include "content/TutorialNodes.h"

namespace content {

class ContentErrors;

class Level {
public:
    // Throws ContentError naming the file, the object and the field at fault.
    static Level Load(const std::filesystem::path& assetsDir);
    // Reads every file and every object, each fault into errors; the level is built only
    // when errors stays empty.
    static Level Load(const std::filesystem::path& assetsDir, ContentErrors& errors);
    // The data files Load reads, relative to the assets folder.
    static const std::vector<std::string>& DataFiles();
    // The floors, walls, blockers and placed objects the level file lists.
    int ObjectCount() const { return objectCount_; }

    void Build(platform::Scene& scene) const;
    ConfigTables& Tables() const { return *tables_; }

private:
    std::shared_ptr<ConfigTables> tables_;
    std::shared_ptr<TutorialNodes> tutorial_;
    std::vector<BuildStep> steps_;
    int objectCount_ = 0;
};

}  // namespace content
