// scripts/setup as a user who is not root: without sudo, or with a sudo that needs a password
// and no terminal to ask on, it prints the line to run as root, on a line of its own that
// pastes into a shell as it stands; with a sudo it says what it installs while it does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string said;
};

// A copy of the script and a throwaway PATH: the few tools the script uses, a dpkg-query that
// finds every package missing, an apt-get that tells what a real one would, and the given sudo.
class SetupScript : public ::testing::Test {
protected:
    void SetUp() override {
        // A non-root run needs a user to drop to, which only root can do; a non-root tester is one.
        if (root_ && std::system("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv (util-linux) is missing: cannot drop to a user who is not root";
        fs::create_directories(bin_);
        for (const char* tool : {"id", "grep", "mktemp", "tee", "sed", "tail", "cat", "rm", "true"})
            fs::create_symlink(fs::path("/usr/bin") / tool, bin_ / tool);
        Tool("dpkg-query", "exit 1\n");
        Tool("apt-get",
             "[ \"$1\" = update ] && exit 0\n"
             "for p in \"$@\"; do case \"$p\" in -*|install) ;; *)\n"
             "  echo \"Get:1 http://deb.example/debian bookworm/main amd64 $p amd64 1.0-1 [10 kB]\";;\n"
             "esac; done\n"
             "for p in \"$@\"; do case \"$p\" in -*|install) ;; *) echo \"Setting up $p (1.0-1) ...\";; esac; done\n");
        fs::copy_file("scripts/setup", dir_.path / "setup");
        fs::permissions(dir_.path, fs::perms::all, fs::perm_options::add);
        fs::permissions(dir_.path / "setup", fs::perms::all, fs::perm_options::add);
    }

    void Tool(const std::string& name, const std::string& body) {
        WriteBytes(bin_ / name, "#!/bin/sh\n" + body);
        fs::permissions(bin_ / name, fs::perms::all, fs::perm_options::add);
    }

    // The script as a user who is not root, with no terminal on standard input.
    Outcome RunSetup() {
        const std::string drop = root_ ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
        const std::string cmd = "cd '" + dir_.path.string() + "' && " + drop + "env -i PATH='" + bin_.string() +
                                "' /bin/bash ./setup > out.txt 2>&1 < /dev/null";
        const int status = std::system(cmd.c_str());
        return {WEXITSTATUS(status), ReadBytes(dir_.path / "out.txt")};
    }

    // What apt-get is asked when the line runs in a shell exactly as printed.
    std::vector<std::string> Pasted(const std::string& line) {
        const fs::path pasteBin = dir_.path / "paste-bin";
        fs::create_directories(pasteBin);
        WriteBytes(pasteBin / "apt-get", "#!/bin/sh\necho \"$*\" >> '" + (dir_.path / "asked.txt").string() + "'\n");
        fs::permissions(pasteBin / "apt-get", fs::perms::all, fs::perm_options::add);
        WriteBytes(dir_.path / "line.sh", line + "\n");
        const std::string cmd = "env -i PATH='" + pasteBin.string() + "' /bin/sh '" + (dir_.path / "line.sh").string() +
                                "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << line;
        std::vector<std::string> asked;
        std::istringstream in(ReadBytes(dir_.path / "asked.txt"));
        for (std::string l; std::getline(in, l);) asked.push_back(l);
        return asked;
    }

    const bool root_ = ::geteuid() == 0;
    TempDir dir_;
    const fs::path bin_ = dir_.path / "bin";
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace

// Either way it cannot install, the same two lines: why, then the command alone on its line.
TEST_F(SetupScript, WhenItCannotInstallItPrintsTheLineToRunAsRootReadyToPaste) {
    const struct {
        const char* what;
        const char* sudo;  // the fake sudo's script, or none
        const char* why;
    } cases[] = {
        {"no sudo", nullptr, "not root and no sudo"},
        {"a sudo that needs a password, no terminal",
         "[ \"$1\" = -n ] && { echo 'sudo: a password is required' >&2; exit 1; }\n"
         "echo 'sudo: a terminal is required to read the password' >&2; exit 1\n",
         "sudo needs a password and there is no terminal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(bin_ / "sudo");
        fs::remove(dir_.path / "asked.txt");
        if (c.sudo) Tool("sudo", c.sudo);
        const Outcome run = RunSetup();
        EXPECT_EQ(run.exitCode, 1) << run.said;
        EXPECT_EQ(run.said.find("command not found"), std::string::npos) << run.said;
        EXPECT_EQ(run.said.find("terminal is required"), std::string::npos) << "sudo was tried: " << run.said;
        const std::vector<std::string> lines = Lines(run.said);
        ASSERT_EQ(lines.size(), 2u) << run.said;
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("run as root"), std::string::npos) << lines[0];

        const std::vector<std::string> asked = Pasted(lines[1]);
        ASSERT_EQ(asked.size(), 2u) << lines[1];
        EXPECT_EQ(asked[0], "update");
        EXPECT_EQ(asked[1].rfind("install -y --no-install-recommends build-essential ", 0), 0u) << asked[1];
        EXPECT_NE(asked[1].find(" libsdl2-dev "), std::string::npos) << asked[1];
        EXPECT_NE((asked[1] + " ").find(" python3 "), std::string::npos) << "the whole list: " << asked[1];
    }
}

TEST_F(SetupScript, WithSudoItSaysWhatItFetchesAndSetsUpAsItGoes) {
    Tool("sudo", "[ \"$1\" = -n ] && shift\nexec \"$@\"\n");
    const Outcome run = RunSetup();
    EXPECT_EQ(run.exitCode, 0) << run.said;
    const std::vector<std::string> lines = Lines(run.said);
    ASSERT_GE(lines.size(), 4u) << run.said;
    EXPECT_EQ(lines.front().rfind("setup: installing build-essential ", 0), 0u) << run.said;
    for (const std::string p : {"libsdl2-dev", "xvfb"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), "setup: fetching " + p), lines.end()) << run.said;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "setup: setting up " + p), lines.end()) << run.said;
    }
    EXPECT_EQ(lines.back(), "setup: done") << run.said;
}
