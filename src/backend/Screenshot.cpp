/*
 * Writes RGBA images to disk as PNG files and picks unused, time-stamped names for them; failures
 * to write surface as a BackendError.
 */
#include "backend/Screenshot.h"

#include <stb_image_write.h>

#include <string>

#include "backend/BackendError.h"

namespace backend {

void WritePng(const std::filesystem::path& file, const Image& image) {
    // The product is taken in size_t so that large sides do not overflow int; a negative side is
    // caught by the next test.
    const std::size_t expected = static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y) * 4u;
    if (image.size.x <= 0 || image.size.y <= 0 || image.rgba.size() != expected)
        throw BackendError("cannot write the screenshot " + file.string() + ": the image is empty");
    std::error_code ec;
    // An error here is not reported: if the directory is missing, the write below fails and
    // throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4))
        throw BackendError("cannot write the screenshot " + file.string());
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDir, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir = dataDir / "screenshots";
    std::filesystem::path file = dir / ("cellblock-" + std::string(stamp) + ".png");
    // A second shot within the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / ("cellblock-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace backend
