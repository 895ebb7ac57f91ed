// The tutorial's nodes of assets/tutorial/nodes.json: read and checked at start. Steps keep
// what they met while running (listeners, the cell, the screen), so every scene built plays
// fresh copies of its own and a restart never meets the steps of the scene before.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tutorial/TutorialNode.h"

namespace content {

struct TutorialNodes {
    std::vector<std::unique_ptr<Source::Scripts::Tutorial::TutorialNode>> nodes;
    nlohmann::json source;  // the file as read, to make copies from
    std::string shown;      // its name in messages

    // New nodes with the same steps, none of them begun.
    std::unique_ptr<TutorialNodes> Copy() const;

    // The nodes of one file of assets/tutorial: the game plays nodes.json; debug_nodes.json
    // holds the debug steps, which no shipped node lists.
    // Throws ContentError naming the file, the node, the step and the field at fault.
    static std::unique_ptr<TutorialNodes> Load(const std::filesystem::path& assetsDir,
                                               const std::string& fileName = "nodes.json");
};

}  // namespace content
