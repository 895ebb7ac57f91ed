// `cellblock --check-assets`: every data file read and every object checked, then the
// placement rules on the built level; every fault found, one a line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct AssetReport {
    int files = 0;
    int objects = 0;
    std::vector<std::string> errors;

    // "assets/: 9 files, 64 objects, no error"
    std::string Summary(const std::string& shownDir) const;
};

AssetReport CheckAssets(const std::filesystem::path& assetsDir);

}  // namespace content
