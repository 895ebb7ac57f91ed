#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/Engine.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/StorageError.h"

using namespace platform;
using ::testing::HasSubstr;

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

// What another program reads from the game's database file.
std::string StoredValue(const std::filesystem::path& dir, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "(none)";
    if (sqlite3_open_v2((dir / "cellblock.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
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

// Another program holding a write transaction: the frame must not wait for it (it used to wait
// the whole busy timeout, 250 ms, in every frame); the changes stay pending and go out once
// the other program lets go.
TEST(PreferencesStore, ABusyDatabaseDelaysTheCommitToALaterFrameWithoutStallingTheFrame) {
    TempDir dir;
    Game game(dir.path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "cellblock.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 20; ++frame) {
        game.prefs.Set("saveKey", std::to_string(frame));
        game.engine.Frame(1.0f / 60.0f);
    }
    // 20 frames waiting out the timeout took 5 s; a margin of 20 times for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(game.prefs.PendingCount(), 1u);
    EXPECT_FALSE(game.prefs.Saving());
    EXPECT_THAT(game.prefs.Notice(), HasSubstr("locked by another program"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(game.prefs.PendingCount(), 0u);
    EXPECT_TRUE(game.prefs.Saving());
    EXPECT_EQ(game.prefs.Notice(), "");
    EXPECT_EQ(StoredValue(dir.path, "saveKey"), "19");
}

// The data dir or its database going away under a running game: the record stays in memory,
// the player is told, and it is written back as soon as the dir can be used again.
TEST(PreferencesStore, ALostDatabaseIsWrittenBackAsSoonAsTheDataDirCanBeUsedAgain) {
    struct Case {
        const char* what;
        bool blocked;  // a plain file stands where the dir was, until the test removes it
        std::function<void(const std::filesystem::path&)> lose;
    };
    const Case cases[] = {
        {"the database file deleted", false, [](const auto& d) { std::filesystem::remove(d / "cellblock.db"); }},
        {"the data dir deleted", false, [](const auto& d) { std::filesystem::remove_all(d); }},
        {"the data dir deleted and a file in its place", true,
         [](const auto& d) {
             std::filesystem::remove_all(d);
             WriteBytes(d, "not a dir");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir top;
        const auto dir = top.path / "data";
        Game game(dir);
        game.prefs.Set("saveKey", "before");
        game.prefs.Set("TutorialDataController", "{}");
        game.engine.Frame(1.0f / 60.0f);
        c.lose(dir);
        game.prefs.Set("saveKey", "during");
        game.engine.Frame(1.0f / 60.0f);
        if (c.blocked) {
            game.engine.Frame(1.0f / 60.0f);
            EXPECT_FALSE(game.prefs.Saving());
            EXPECT_THAT(game.prefs.Notice(), HasSubstr("Progress is not being saved: the data dir"));
            EXPECT_FALSE(game.prefs.Flush(std::chrono::milliseconds(0))) << "quitting now would lose it";
            EXPECT_EQ(game.prefs.Get("saveKey"), "during") << "kept in memory";
            std::filesystem::remove(dir);
            game.engine.Frame(1.0f / 60.0f);
        }
        EXPECT_TRUE(game.prefs.Saving());
        EXPECT_THAT(game.prefs.Notice(), HasSubstr("was deleted: progress was written back"));
        EXPECT_EQ(StoredValue(dir, "saveKey"), "during");
        EXPECT_EQ(StoredValue(dir, "TutorialDataController"), "{}") << "every key, not only the changed one";
    }
}

// With nothing to write the data dir is looked at only every few frames; a loss is still
// noticed within them and the record written back.
TEST(PreferencesStore, ADataDirLostDuringQuietFramesIsNoticedWithinAFewFrames) {
    TempDir top;
    const auto dir = top.path / "data";
    Game game(dir);
    game.prefs.Set("saveKey", "kept");
    game.engine.Frame(1.0f / 60.0f);
    std::filesystem::remove_all(dir);
    for (int i = 0; i < PreferencesStore::kIdleCheckFrames; ++i) game.engine.Frame(1.0f / 60.0f);
    EXPECT_THAT(game.prefs.Notice(), HasSubstr("was deleted: progress was written back"));
    EXPECT_EQ(StoredValue(dir, "saveKey"), "kept");
}

// A deleted database is seen at the next frame end, with nothing to write too (it went unseen
// for 14 frames, and a kill then lost the record), and a commit never goes into it.
TEST(PreferencesStore, ADeletedDatabaseIsWrittenBackAtTheNextFrameEndAndNeverCommittedInto) {
    TempDir top;
    const auto dir = top.path / "data";
    Game game(dir);
    game.prefs.Set("saveKey", "kept");
    game.engine.Frame(1.0f / 60.0f);
    std::filesystem::remove(dir / "cellblock.db");
    game.prefs.Set("saveKey", "after");
    try {
        game.prefs.Commit();
        ADD_FAILURE() << "committed into a deleted file";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.Fault(), StorageFault::Lost);
        EXPECT_THAT(e.what(), HasSubstr("was deleted"));
    }
    EXPECT_EQ(game.prefs.PendingCount(), 1u) << "kept to write";
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(StoredValue(dir, "saveKey"), "after");

    std::filesystem::remove(dir / "cellblock.db");  // now with nothing to write
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_THAT(game.prefs.Notice(), HasSubstr("was deleted: progress was written back"));
    EXPECT_EQ(StoredValue(dir, "saveKey"), "after");
}

// What stands where the game's database was lost may be another game's record: it is never
// written over (nor its -wal deleted by name as the lost connection closes). The game plays on
// with its record in memory, says so, and writes it back once that file is moved away.
TEST(PreferencesStore, ARecordAnotherGameMadeWhereTheDatabaseWasLostIsNeverWrittenOver) {
    TempDir top;
    const auto dir = top.path / "data";
    Game game(dir);
    game.prefs.Set("saveKey", "mine");
    game.engine.Frame(1.0f / 60.0f);
    const auto writeTheirs = [](const std::filesystem::path& d) {
        GameDatabase other(d);
        PreferencesStore prefs(other);
        prefs.Set("saveKey", "theirs");
        prefs.Commit();
    };

    SCOPED_TRACE("the database replaced by another game's");
    writeTheirs(top.path / "other");
    std::filesystem::remove(dir / "cellblock.db");
    std::filesystem::rename(top.path / "other" / "cellblock.db", dir / "cellblock.db");
    game.prefs.Set("saveKey", "during");
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(StoredValue(dir, "saveKey"), "theirs");
    EXPECT_FALSE(game.prefs.Saving());
    EXPECT_THAT(game.prefs.Notice(), HasSubstr("holds progress this game did not write"));
    std::filesystem::rename(dir / "cellblock.db", top.path / "theirs.db");
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(game.prefs.Saving());
    EXPECT_EQ(StoredValue(dir, "saveKey"), "during");

    SCOPED_TRACE("the data dir deleted and made again by a second game, running there");
    std::filesystem::remove_all(dir);
    {
        GameDatabase second(dir);
        PreferencesStore prefs(second);
        prefs.Set("saveKey", "theirs");
        prefs.Commit();
        game.prefs.Set("saveKey", "later");
        game.engine.Frame(1.0f / 60.0f);
        EXPECT_FALSE(game.prefs.Saving());
        EXPECT_THAT(game.prefs.Notice(), HasSubstr("already running"));
        EXPECT_EQ(StoredValue(dir, "saveKey"), "theirs") << "while the second game runs";
    }
    game.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(StoredValue(dir, "saveKey"), "theirs") << "after it quit";
    EXPECT_FALSE(game.prefs.Saving());
    EXPECT_EQ(game.prefs.Get("saveKey"), "later") << "kept in memory";
}
