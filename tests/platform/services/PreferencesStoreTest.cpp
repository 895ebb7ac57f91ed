#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/Engine.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

using namespace platform;

namespace {

struct Game {
    explicit Game(const std::filesystem::path& dir) : database(dir), prefs(database) {
        engine.AddService(prefs);
    }
    Engine engine;
    GameDatabase database;
    PreferencesStore prefs;
};

// The killed game: two keys written in every frame, a byte on `ready` after the first commit.
void WriteEveryFrame(const std::filesystem::path& dir, int ready) {
    Game game(dir);
    const long start = std::stol(game.prefs.Get("frame", "0"));
    for (long frame = start + 1; frame < start + 2'000'000; ++frame) {
        game.prefs.Set("frame", std::to_string(frame));
        game.prefs.Set("copy", std::to_string(frame));
        game.engine.Frame(1.0f / 60.0f);
        if (frame == start + 1 && ::write(ready, "!", 1) != 1) return;
    }
}

}  // namespace

TEST(PreferencesStore, GivesBackWhatWasWrittenAfterTheGameRestarts) {
    TempDir dir;
    {
        Game game(dir.path);
        game.prefs.Set("saveKey", "AAEC");
        game.prefs.Set("gone", "x");
        game.engine.Frame(1.0f / 60.0f);
        game.prefs.Delete("gone");
        game.prefs.Set("TutorialDataController", "{\"done\":[1]}");  // committed at close
    }
    Game game(dir.path);
    EXPECT_EQ(game.prefs.Get("saveKey"), "AAEC");
    EXPECT_EQ(game.prefs.Get("TutorialDataController"), "{\"done\":[1]}");
    EXPECT_FALSE(game.prefs.Has("gone"));
    EXPECT_EQ(game.prefs.Get("gone", "default"), "default");
}

TEST(PreferencesStore, ReadsSeeWritesAtOnceBeforeTheyAreCommitted) {
    TempDir dir;
    Game game(dir.path);
    game.prefs.Set("k", "1");
    EXPECT_TRUE(game.prefs.Has("k"));
    EXPECT_EQ(game.prefs.Get("k"), "1");
    game.prefs.Delete("k");
    EXPECT_FALSE(game.prefs.Has("k"));
    game.prefs.Set("k", std::string("with\0nul", 8));  // any bytes survive
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(game.prefs.PendingCount(), 0u);
    EXPECT_EQ(game.prefs.Get("k"), std::string("with\0nul", 8));
}

TEST(PreferencesStore, ManyWritesInOneFrameMakeOneCommitAndAQuietFrameNone) {
    TempDir dir;
    Game game(dir.path);
    const auto before = game.database.Commits();
    for (int i = 0; i < 100; ++i) game.prefs.Set("coin" + std::to_string(i % 7), std::to_string(i));
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(game.database.Commits(), before + 1);
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(game.database.Commits(), before + 1);
}

// A game killed in the middle of its frames leaves a database that opens and holds the two
// keys of one and the same frame end (they are written together, so they must agree).
TEST(PreferencesStore, AGameKilledWhileWritingEveryFrameLeavesTheLastCommittedFrame) {
    TempDir dir;
    long last = -1;
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                WriteEveryFrame(dir.path, ready[1]);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(2);  // never reached in time: the parent kills it first
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(3000 + 7000 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

        Game game(dir.path);
        const long frame = std::stol(game.prefs.Get("frame", "-1"));
        EXPECT_GT(frame, last) << "round " << round;
        EXPECT_EQ(game.prefs.Get("copy"), game.prefs.Get("frame")) << "round " << round;
        last = frame;
    }
}
