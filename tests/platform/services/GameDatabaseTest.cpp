/*
 * Opens game databases on throwaway data dirs and checks which opens are refused, with what
 * message, and that a refused file keeps its bytes. OpenError folds both outcomes into one string:
 * the text of a StorageError, or "opened". Where a test needs the finished file it first lets the
 * game's database go out of scope, since closing writes pending values and frees the data dir for
 * the next open. The lock test forks a real second process, and one test covers how the data dir
 * itself is chosen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/services/DataDir.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/StorageError.h"

using namespace platform;
using ::testing::HasSubstr;

namespace {

// The database is local to the try block, so a successful open is closed again before "opened" is
// returned and the call leaves no lock behind. An exception of another type is not caught and
// fails the calling test.
std::string OpenError(const std::filesystem::path& dir) {
    try {
        GameDatabase db(dir);
    } catch (const StorageError& e) {
        return e.what();
    }
    return "opened";
}

// A valid SQLite file that some other program made.
void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('mine')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

TEST(GameDatabase, RefusesAFileItCannotUseAndLeavesItExactlyAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The last case starts with SQLite's real 16-byte magic. The explicit length keeps its closing
    // zero byte, so only the header fields after it are wrong.
    const Case cases[] = {
        {"text", "saveKey=AAEC\nthis is my diary\n", "not a database"},
        {"one byte", "x", "not a database"},
        {"a damaged header", std::string("SQLite format 3\0", 16) + std::string(200, '\xff'),
         "not a database"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir.path / "cellblock.db";
        WriteBytes(file, c.bytes);
        EXPECT_THAT(OpenError(dir.path), HasSubstr(c.message)) << c.what;
        EXPECT_EQ(ReadBytes(file), c.bytes) << c.what;
        // Unchanged bytes in the main file would not reveal a write-ahead log that the refused
        // open had created beside it.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "cellblock.db-wal")) << c.what;
    }
}

TEST(GameDatabase, RefusesAnotherProgramsDatabaseUntouched) {
    TempDir dir;
    const auto file = dir.path / "cellblock.db";
    MakeForeignDatabase(file);
    // Taken after the foreign connection has closed, so a later difference can only come from the
    // refused open.
    const std::string before = ReadBytes(file);
    EXPECT_THAT(OpenError(dir.path), HasSubstr("another program"));
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(GameDatabase, RefusesASecondGameOnTheSameDataDirUntilTheFirstCloses) {
    TempDir dir;
    {
        GameDatabase first(dir.path);
        const std::string error = OpenError(dir.path);
        EXPECT_THAT(error, HasSubstr("already running"));
        // Both games live in this test process, so the holder's process id in the message is our
        // own.
        EXPECT_THAT(error, HasSubstr(std::to_string(::getpid())));
    }
    EXPECT_EQ(OpenError(dir.path), "opened");
}

TEST(GameDatabase, ReportsADatabaseLockedByAnotherProgramAndKeepsItsData) {
    TempDir dir;
    {
        GameDatabase db(dir.path);
        PreferencesStore prefs(db);
        // No commit is called here: the value reaches the file as prefs and then db are destroyed,
        // in reverse order of declaration.
        prefs.Set("saveKey", "kept");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "cellblock.db").c_str(), &other), SQLITE_OK);
    // SQLite takes the lock at BEGIN EXCLUSIVE itself, not at a first write, so the open below
    // already meets it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THAT(OpenError(dir.path), HasSubstr("locked by another program"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    GameDatabase db(dir.path);
    EXPECT_EQ(PreferencesStore(db).Get("saveKey"), "kept");
}

TEST(GameDatabase, CreatesAMissingDataDirAndReportsOneThatCannotBeADirectory) {
    TempDir dir;
    EXPECT_EQ(OpenError(dir.path / "deep" / "cellblock"), "opened");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "deep" / "cellblock" / "cellblock.db"));

    WriteBytes(dir.path / "plain-file", "x");
    // The path itself being a file and a parent being a file are told apart: the first exists but
    // is no directory, the second can't be made at all.
    EXPECT_THAT(OpenError(dir.path / "plain-file"), HasSubstr("not a directory"));
    EXPECT_THAT(OpenError(dir.path / "plain-file" / "sub"), HasSubstr("cannot create"));
    EXPECT_EQ(ReadBytes(dir.path / "plain-file"), "x");
}

TEST(GameDatabase, ReportsADataDirThatCannotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    TempDir dir;
    // Read and execute still let the dir be entered and listed, but no file can be created in it.
    std::filesystem::permissions(
        dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THAT(OpenError(dir.path), HasSubstr("cannot be written"));
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
}

TEST(DataDir, ComesFromTheOptionThenXdgDataHomeThenHome) {
    // Copied into strings, because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/p", 1);
    // A chosen path is used as it stands, while the two environment fallbacks get a "cellblock"
    // dir of their own appended.
    EXPECT_EQ(ResolveDataDir(std::filesystem::path("/chosen")), "/chosen");
    EXPECT_EQ(ResolveDataDir(std::nullopt), "/xdg/cellblock");
    ::setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
    EXPECT_EQ(ResolveDataDir(std::nullopt), "/home/p/.local/share/cellblock");
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

// Deleting files under a running game must not let a second game onto the same data dir: the
// lock is on the data dir itself. Deleting the note and the database together used to let a
// second game in, which then made a fresh record there.
TEST(GameDatabase, TheLockCannotBeTakenOverByDeletingFiles) {
    const std::vector<std::vector<const char*>> cases = {
        {"cellblock.lock"},
        {"cellblock.db"},
        {"cellblock.lock", "cellblock.db", "cellblock.db-wal", "cellblock.db-shm"},
    };
    for (const auto& deleted : cases) {
        SCOPED_TRACE(deleted.size() == 1 ? deleted.front() : "the note and the database");
        TempDir dir;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t first = ::fork();
        ASSERT_GE(first, 0);
        if (first == 0) {  // the running game
            GameDatabase db(dir.path);
            // The byte goes out only once the constructor has returned, so the parent's blocking
            // read means the lock is held. The child then sleeps until it is killed, still holding
            // it.
            if (::write(ready[1], "!", 1) == 1) ::pause();
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        // Removing a name that doesn't exist returns false instead of throwing, so the list may
        // name files SQLite has not made.
        for (const char* file : deleted) std::filesystem::remove(dir.path / file);
        const std::string error = OpenError(dir.path);
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_THAT(error, HasSubstr("already running"));
        // SIGKILL runs no destructors, so this open succeeds only if the lock ends with its
        // process; waitpid above made sure that it has ended.
        EXPECT_EQ(OpenError(dir.path), "opened") << "a dead game holds nothing";
    }
}

// Damage past the first page used to pass the open and surface later as SQLite's own text.
TEST(GameDatabase, RefusesADatabaseDamagedPastItsFirstPageInTheGamesWordsUntouched) {
    TempDir dir;
    {
        GameDatabase db(dir.path);
        PreferencesStore prefs(db);
        // 200 values of 100 bytes are 20,000 bytes, more than the 16,384 that the size check below
        // asks for.
        for (int i = 0; i < 200; ++i) prefs.Set("key" + std::to_string(i), std::string(100, 'v'));
    }
    const auto file = dir.path / "cellblock.db";
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 8192 to 12287 and leaves the header whole, so a check of the file's start
    // alone would not notice.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
    WriteBytes(file, bytes);
    EXPECT_THAT(OpenError(dir.path), HasSubstr("the database is damaged (left untouched; move it away)"));
    EXPECT_EQ(ReadBytes(file), bytes);
}
