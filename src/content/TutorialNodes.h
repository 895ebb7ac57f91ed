// The tutorial's nodes of assets/tutorial/nodes.json: read and checked at start, they
// outlive scene loads as the tables do.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tutorial/TutorialNode.h"

namespace content {

struct TutorialNodes {
    std::vector<std::unique_ptr<Source::Scripts::Tutorial::TutorialNode>> nodes;

    // The nodes of one file of assets/tutorial: the game plays nodes.json; debug_nodes.json
    // holds the debug steps, which no shipped node lists.
    // Throws ContentError naming the file, the node, the step and the field at fault.
    static std::unique_ptr<TutorialNodes> Load(const std::filesystem::path& assetsDir,
                                               const std::string& fileName = "nodes.json");
};

}  // namespace content
