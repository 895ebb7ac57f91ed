// Screenshots: PNG files from the pixels read back from the frame.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace backend {

struct Image {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// Throws BackendError naming the file when it cannot be written.
void WritePng(const std::filesystem::path& file, const Image& image);
// A new file under dir/screenshots named after the local time; never an existing one.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDir, std::time_t now);

}  // namespace backend
