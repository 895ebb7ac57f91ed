// scripts/setup as a user who is not root and has no sudo: it says in one line what to run
// instead of failing on "sudo: command not found".
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "platform/services/TempDir.h"

namespace fs = std::filesystem;

TEST(SetupScript, WithoutRootOrSudoSaysWhatToRunAndExits1) {
    // A non-root run needs a user to drop to, which only root can do; a non-root tester is one.
    const bool root = ::geteuid() == 0;
    if (root && std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "setpriv (util-linux) is missing: cannot drop to a user who is not root";

    TempDir dir;
    // A throwaway PATH: the few tools the script uses, no sudo, and a dpkg-query that finds
    // every package missing.
    const fs::path bin = dir.path / "bin";
    fs::create_directories(bin);
    for (const char* tool : {"id", "grep"}) fs::create_symlink(fs::path("/usr/bin") / tool, bin / tool);
    WriteBytes(bin / "dpkg-query", "#!/bin/sh\nexit 1\n");
    fs::copy_file("scripts/setup", dir.path / "setup");
    fs::permissions(dir.path, fs::perms::all, fs::perm_options::add);
    fs::permissions(bin / "dpkg-query", fs::perms::all, fs::perm_options::add);
    fs::permissions(dir.path / "setup", fs::perms::all, fs::perm_options::add);

    const fs::path out = dir.path / "out.txt";
    const std::string drop = root ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    const std::string cmd = "cd '" + dir.path.string() + "' && " + drop + "env -i PATH='" + bin.string() +
                            "' /bin/bash ./setup > out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string said = ReadBytes(out);
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_EQ(said.find("command not found"), std::string::npos) << said;
    EXPECT_NE(said.find("as root run: apt-get update && apt-get install -y"), std::string::npos) << said;
    EXPECT_NE(said.find("libsdl2-dev"), std::string::npos) << said;
    EXPECT_NE(said.find("install sudo"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
