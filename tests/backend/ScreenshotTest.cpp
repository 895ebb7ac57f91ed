// The real game in a window under Xvfb: a scripted screenshot has the window's size, is a
// picture rather than a blank, and shows the HUD over the 3D view. Without a display the game
// says so in one line.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};

    glm::vec3 At(int x, int y) const {
        const unsigned char* p = rgb.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                              static_cast<std::size_t>(x)) * 3u;
        return {p[0], p[1], p[2]};
    }
    // Mean absolute difference, per channel, between two same-size patches. [Units: 0-255]
    float Difference(glm::ivec2 a, glm::ivec2 b, glm::ivec2 size) const {
        float sum = 0.0f;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const glm::vec3 d = glm::abs(At(a.x + x, a.y + y) - At(b.x + x, b.y + y));
                sum += d.x + d.y + d.z;
            }
        return sum / static_cast<float>(3 * size.x * size.y);
    }
};

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace

TEST(Screenshot, OfTheGameUnderXvfbHasTheWindowSizeAndShowsTheHudOverTheScene) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): no display to draw on";
    TempDir dir;
    const auto file = dir.path / "shot.png";
    // Under the sanitizers the child keeps its memory checks but not the leak report: D-Bus
    // and the unloaded Mesa driver leave allocations behind that are not ours to free.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                            std::string(CELLBLOCK_BINARY) +
                            " --data-dir '" + (dir.path / "data").string() + "' --screenshot '" + file.string() +
                            "' --frames 5 > '" + (dir.path / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadBytes(dir.path / "out.txt");

    Picture p;
    int channels = 0;
    p.rgb.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 3));
    ASSERT_TRUE(p.rgb) << "not a PNG: " << file;
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);

    // Not blank nor one colour: the luminance spreads.
    float lo = 255.0f, hi = 0.0f;
    for (int y = 0; y < p.height; y += 7)
        for (int x = 0; x < p.width; x += 7) {
            const float l = glm::dot(p.At(x, y), glm::vec3(0.3f, 0.59f, 0.11f));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    EXPECT_GT(hi - lo, 60.0f) << "the picture is nearly uniform";

    // The money counter's plate (top-left) against the same area of the 3D view below it.
    const glm::ivec2 plate{30, 25}, size{130, 40};
    EXPECT_GT(p.Difference(plate, {30, 420}, size), 10.0f) << "the HUD does not stand out from the scene";

    // Xvfb draws with Mesa's software rasterizer, where multisampling is left off.
    const std::string log = ReadBytes(dir.path / "data" / "cellblock.log");
    if (log.find("llvmpipe") != std::string::npos) {
        EXPECT_NE(log.find(", 0x multisampling"), std::string::npos) << log;
    }
}

TEST(Window, WithoutADisplayTheGameSaysSoInOneLineAndExits1) {
    TempDir dir;
    const auto out = dir.path / "out.txt";
    // No X or Wayland display and no runtime dir: a terminal without a desktop.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
                            std::string(CELLBLOCK_BINARY) + " --data-dir '" + (dir.path / "data").string() +
                            "' > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadBytes(out),
              "cellblock: no display to open the window on; run with --headless, or under xvfb-run\n");
}

// The session builds while the window opens; when both fail, the player still reads what was
// wrong with the game's files first, as when the session was built before the window.
TEST(Window, WithoutADisplayABrokenDataFileIsStillWhatTheGameSays) {
    TempDir dir;
    const auto out = dir.path / "out.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
                            std::string(CELLBLOCK_BINARY) + " --data-dir '" + (dir.path / "data").string() +
                            "' --assets '" + (dir.path / "no-assets").string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string text = ReadBytes(out);
    EXPECT_NE(text.find((dir.path / "no-assets").string()), std::string::npos) << text;
    EXPECT_EQ(text.find("display"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(Window, OpensWithoutAnAudioDeviceAndSaysSoInOneLine) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): no display to draw on";
    // A driver that cannot start, and whatever this machine has (CI: none, and SDL_AUDIODRIVER unset).
    for (const std::string driver : {"SDL_AUDIODRIVER=no-such-driver", "-u SDL_AUDIODRIVER"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        const auto out = dir.path / "out.txt";
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 env " + driver + " xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                std::string(CELLBLOCK_BINARY) + " --verbose --data-dir '" +
                                (dir.path / "data").string() + "' --screenshot '" + (dir.path / "shot.png").string() +
                                "' --frames 3 > '" + out.string() + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadBytes(out);
        EXPECT_TRUE(std::filesystem::exists(dir.path / "shot.png"));
        const std::string text = ReadBytes(out);
        int silent = 0, playing = 0;
        for (std::size_t at = 0; (at = text.find("AUDIO: no audio device", at)) != std::string::npos; ++at) ++silent;
        for (std::size_t at = 0; (at = text.find("AUDIO: playing on", at)) != std::string::npos; ++at) ++playing;
        EXPECT_EQ(silent + playing, 1) << text;
        if (driver.find("no-such") != std::string::npos) {
            EXPECT_EQ(silent, 1) << text;
        }
        EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << "the driver's own complaints are muted:\n" << text;
    }
}
