// The reliability tests' own main: GoogleTest's flags, and the harness's own.
//   --runs N   kills of the SIGKILL harness, shared among its scenarios (default 20)
//   --seed N   the harness's random seed (default 1); the same seed makes the same kills
//   --soak M   run the soak for M minutes of wall-clock time (scripts/soak; skipped without it)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ReliabilityOptions.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) reliability::Options().runs = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--soak") == 0) reliability::Options().soakMinutes = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) reliability::Options().seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    return RUN_ALL_TESTS();
}
