// scripts/test, the README's test command, with cmake and ctest stood in for: an option first
// means the dev preset, ctest's arguments pass through, its exit code is the script's, and each
// skipped test is listed after ctest's summary with the reason it gave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A checkout of just the script, its skip lister and a scripts/setup with nothing to do, and a
// PATH whose cmake and ctest write down what they were asked.
class TestScript : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path / "repo" / "scripts");
        fs::create_directories(bin_);
        fs::copy_file("scripts/test", dir_.path / "repo" / "scripts" / "test");
        fs::copy_file("scripts/skip_reasons.py", dir_.path / "repo" / "scripts" / "skip_reasons.py");
        Executable(dir_.path / "repo" / "scripts" / "setup", "exit 0\n");
        const std::string calls = (dir_.path / "calls.txt").string();
        Executable(bin_ / "cmake", "echo \"cmake $*\" >> '" + calls + "'\n");
        Executable(bin_ / "ctest",
                   "echo \"ctest $*\" >> '" + calls + "'\n"
                   "echo '100% tests passed'\n"
                   "[ -n \"$FAKE_LOG\" ] && mkdir -p build/dev/Testing/Temporary && "
                   "cp \"$FAKE_LOG\" build/dev/Testing/Temporary/LastTest.log\n"
                   "exit ${FAKE_STATUS:-0}\n");
    }

    static void Executable(const fs::path& file, const std::string& body) {
        WriteBytes(file, "#!/bin/sh\n" + body);
        fs::permissions(file, fs::perms::all, fs::perm_options::add);
    }

    struct Outcome {
        int exitCode;
        std::string said, calls;
    };
    Outcome RunScript(const std::string& args, const std::string& env = "") {
        fs::remove(dir_.path / "calls.txt");
        const std::string cmd = "cd '" + (dir_.path / "repo").string() + "' && env PATH='" + bin_.string() +
                                ":/usr/bin:/bin' JOBS=3 " + env + " scripts/test " + args + " > '" +
                                (dir_.path / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return {WEXITSTATUS(status), ReadBytes(dir_.path / "out.txt"), ReadBytes(dir_.path / "calls.txt")};
    }

    TempDir dir_;
    const fs::path bin_ = dir_.path / "bin";
};

}  // namespace

TEST_F(TestScript, AnOptionFirstMeansTheDevPresetAndTheRestGoesToCtest) {
    const struct {
        const char* args;
        const char* preset;
        const char* ctestArgs;
    } cases[] = {
        {"", "dev", ""},
        {"-L platform", "dev", " -L platform"},
        {"dev -L platform", "dev", " -L platform"},
        {"asan -R Event --output-on-failure", "asan", " -R Event --output-on-failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = RunScript(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.said;
        const std::string p = c.preset;
        EXPECT_EQ(run.calls, "cmake --preset " + p + "\ncmake --build --preset " + p + " -j 3\nctest --preset " + p +
                                 " -j 3" + c.ctestArgs + "\n");
    }
}

TEST_F(TestScript, SkippedTestsAreListedWithTheirReasonsAndCtestsExitCodeIsKept) {
    // Two tests of a run as ctest logs them: one skipped with a reason over two lines, one passed.
    const fs::path log = dir_.path / "LastTest.log";
    WriteBytes(log,
               "1/2 Testing: Soak.Plays\n1/2 Test: Soak.Plays\nOutput:\n"
               "----------------------------------------------------------\n"
               "[ RUN      ] Soak.Plays\n/src/tests/SoakTest.cpp:48: Skipped\nthe soak runs by hand:\n"
               "scripts/soak HOURS\n[  SKIPPED ] Soak.Plays (0 ms)\n[  SKIPPED ] 1 test, listed below:\n"
               "[  SKIPPED ] Soak.Plays\n<end of output>\nTest Skipped.\n"
               "2/2 Testing: Game.Starts\n2/2 Test: Game.Starts\nOutput:\n"
               "[ RUN      ] Game.Starts\n[       OK ] Game.Starts (3 ms)\n<end of output>\nTest Passed.\n");
    const Outcome run = RunScript("", "FAKE_LOG='" + log.string() + "' FAKE_STATUS=8");
    EXPECT_EQ(run.exitCode, 8) << run.said;
    EXPECT_EQ(run.said, "100% tests passed\n\nWhy they were skipped:\n\tSoak.Plays: the soak runs by hand: scripts/soak HOURS\n");

    // A run that skipped nothing adds nothing, and an earlier run's log is not read again.
    WriteBytes(log, "1/1 Testing: Game.Starts\n1/1 Test: Game.Starts\nOutput:\n[       OK ] Game.Starts (3 ms)\n");
    EXPECT_EQ(RunScript("", "FAKE_LOG='" + log.string() + "'").said, "100% tests passed\n");
    EXPECT_EQ(RunScript("").said, "100% tests passed\n");
}
