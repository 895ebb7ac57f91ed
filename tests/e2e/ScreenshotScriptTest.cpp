// scripts/screenshot with cmake, Xvfb and the game stood in for: it runs the game it built,
// writes under build/ unless given a file (never over the checkout's pictures), and `--bot`
// lets the autopilot play on the save the picture is then taken from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace fs = std::filesystem;

namespace {

class ScreenshotScript : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(repo_ / "scripts");
        fs::create_directories(repo_ / "docs");
        fs::create_directories(bin_);
        fs::copy_file("scripts/screenshot", repo_ / "scripts" / "screenshot");
        Executable(repo_ / "scripts" / "setup", "exit 0\n");
        WriteBytes(repo_ / "docs" / "screenshot.png", "committed");
        const std::string log = (dir_.path / "log.txt").string();
        // The game: notes each run, the protocol it was fed, and writes its "picture".
        const std::string game =
            "echo \"game $*\" >> '" + log + "'\n"
            "case \" $* \" in *' --headless '*) cat >> '" + log + "';; esac\n"
            "while [ $# -gt 0 ]; do [ \"$1\" = --screenshot ] && echo picture > \"$2\"; shift; done\n"
            "exit 0\n";
        // cmake "builds" the release game where the script then looks for it.
        Executable(bin_ / "cmake",
                   "echo \"cmake $*\" >> '" + log + "'\n"
                   "case \"$*\" in *--build*) mkdir -p build/release/src/app && cat > build/release/src/app/cellblock <<'EOF'\n"
                   "#!/bin/sh\n" + game + "EOF\nchmod +x build/release/src/app/cellblock;; esac\n");
        Executable(bin_ / "xvfb-run",
                   "while [ \"${1#-}\" != \"$1\" ]; do [ \"$1\" = -s ] && shift; shift; done\nexec \"$@\"\n");
    }

    static void Executable(const fs::path& file, const std::string& body) {
        WriteBytes(file, "#!/bin/sh\n" + body);
        fs::permissions(file, fs::perms::all, fs::perm_options::add);
    }

    int Shoot(const std::string& args) {
        const std::string cmd = "cd '" + repo_.string() + "' && env PATH='" + bin_.string() +
                                ":/usr/bin:/bin' scripts/screenshot " + args + " > '" +
                                (dir_.path / "out.txt").string() + "' 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::string Log() { return ReadBytes(dir_.path / "log.txt"); }

    TempDir dir_;
    const fs::path repo_ = dir_.path / "repo";
    const fs::path bin_ = dir_.path / "bin";
};

}  // namespace

TEST_F(ScreenshotScript, WithoutAFileItRunsTheGameItBuiltAndWritesUnderBuild) {
    ASSERT_EQ(Shoot(""), 0) << ReadBytes(dir_.path / "out.txt");
    EXPECT_EQ(ReadBytes(repo_ / "build" / "screenshot.png"), "picture\n");
    EXPECT_EQ(ReadBytes(repo_ / "docs" / "screenshot.png"), "committed");
    const std::string log = Log();
    const auto built = log.find("cmake --build --preset release --target cellblock");
    const auto ran = log.find("game --data-dir ");
    ASSERT_NE(built, std::string::npos) << log;
    ASSERT_NE(ran, std::string::npos) << log;
    EXPECT_LT(built, ran) << log;
    EXPECT_NE(log.find("--screenshot build/screenshot.png --frames 120"), std::string::npos) << log;
}

TEST_F(ScreenshotScript, TheBotPlaysOnTheSaveThePictureIsThenTakenFrom) {
    ASSERT_EQ(Shoot("build/mid.png --bot 720 --window-size 960x540"), 0) << ReadBytes(dir_.path / "out.txt");
    EXPECT_EQ(ReadBytes(repo_ / "build" / "mid.png"), "picture\n");
    const std::string log = Log();
    const std::string feed = "{\"cmd\":\"bot\",\"seconds\":720}\n{\"cmd\":\"quit\"}\n";
    const auto bot = log.find("game --headless --bot --data-dir ");
    ASSERT_NE(bot, std::string::npos) << log;
    EXPECT_EQ(log.find(feed), log.find('\n', bot) + 1) << log;
    // The same data dir both times, and the other options only for the picture.
    const std::string dataDir = log.substr(bot + 33, log.find('\n', bot) - bot - 33);
    EXPECT_NE(log.find("game --data-dir " + dataDir + " --screenshot build/mid.png --frames 120 --window-size 960x540"),
              std::string::npos)
        << log;

    EXPECT_EQ(Shoot("--bot soon"), 2);
    EXPECT_NE(ReadBytes(dir_.path / "out.txt").find("--bot takes whole seconds"), std::string::npos);
}
