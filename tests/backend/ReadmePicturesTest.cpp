// The README's pictures are what its own commands draw today: each `scripts/screenshot` line of
// the README runs with this build's game, and its picture must match the committed one but for
// a few pixels (a picture left behind by a change of the game's look fails here).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/services/TempDir.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

Image Load(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    image.rgb.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
    return image;
}

// The share of pixels whose colour differs in some channel by more than 16 of 255.
double DifferingShare(const Image& a, const Image& b) {
    const std::size_t pixels = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb.get()[i * 3 + c] - b.rgb.get()[i * 3 + c]));
        differing += most > 16 ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

// The README's command for build/NAME.png: its options after the file, or nothing found.
bool ReadmeCommand(const std::string& name, std::string& options) {
    std::ifstream in("README.md");
    const std::string start = "scripts/screenshot build/" + name + ".png";
    for (std::string line; std::getline(in, line);)
        if (line == start || line.rfind(start + " ", 0) == 0) {
            options = line.substr(start.size());
            return true;
        }
    return false;
}

// The sanitizers' build plays several times slower.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer);
#else
    false;
#endif

// Runs the README's command for build/NAME.png with this build's game and compares the picture
// with docs/NAME.png.
void ExpectTheReadmesPicture(const std::string& name) {
    std::string options;
    ASSERT_TRUE(ReadmeCommand(name, options)) << "README.md has no line 'scripts/screenshot build/" << name << ".png'";
    TempDir dir;
    const auto shot = dir.path / (name + ".png");
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 GAME='" + std::string(CELLBLOCK_BINARY) +
                            "' scripts/screenshot '" + shot.string() + "'" + options + " > '" +
                            (dir.path / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadBytes(dir.path / "out.txt");

    const Image drawn = Load(shot);
    const Image shown = Load("docs/" + name + ".png");
    ASSERT_TRUE(drawn.rgb && shown.rgb);
    ASSERT_EQ(drawn.width, shown.width);
    ASSERT_EQ(drawn.height, shown.height);
    // When the game's look changes on purpose, re-take the picture with the README's command.
    EXPECT_LT(DifferingShare(drawn, shown), 0.005) << "docs/" << name << ".png is not what the README's command draws";
}

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace

TEST(ReadmePictures, AFreshGameIsThePictureTheReadmeShows) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): no display to draw on";
    ExpectTheReadmesPicture("screenshot");
}

TEST(ReadmePictures, TheAutopilotsMidGameIsThePictureTheReadmeShows) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): no display to draw on";
    if (kSanitized) GTEST_SKIP() << "the autopilot's minutes of play take too long under the sanitizers; the dev suite compares this picture";
    ExpectTheReadmesPicture("screenshot-midgame");
}
