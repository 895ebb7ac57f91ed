// The game's SQLite database in the data dir (preferences and the analytics outbox), and the
// lock that keeps a second game off the same data dir. Opening throws StorageError with a
// message for the player, and leaves a file it cannot use exactly as it found it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/services/StorageError.h"

struct sqlite3;

namespace platform {

class SqlStatement;

class GameDatabase {
public:
    // Prepares the data dir, takes its lock, opens (or creates) cellblock.db in it.
    explicit GameDatabase(const std::filesystem::path& dataDir);
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // Transactions committed on this connection since it opened (what a test or a benchmark
    // counts to see that a frame's writes went out together).
    std::uint64_t Commits() const { return commits_; }

    // Runs statements that return no rows; throws StorageError.
    void Execute(const char* sql);
    // Copies the committed log into the database file and syncs both, so what is committed
    // survives a power cut too (commits alone are synced only at such checkpoints).
    void Sync();
    // Null while the database is lost and could not be opened again.
    sqlite3* Handle() const { return db_.get(); }

    // Whether what the game writes still reaches the data dir: `lost` when the dir or the file
    // is gone or replaced (commits go to a file nobody will read), `problem` for the player
    // when it is lost or can no longer be written. A few stat calls: cheap enough every frame.
    struct Health {
        bool lost = false;
        std::string problem;
    };
    Health Check() const;
    // Whether the open database file is still linked into a dir: one fstat, cheap enough before
    // every commit. False once it was deleted (or its dir was), or replaced by a rename.
    bool Linked() const;
    // Opens the data dir's database again (making the dir and the file when missing) after it
    // was lost; throws StorageError, and then Handle() is null until a later try succeeds.
    // A database found there holding progress is not this game's and is left untouched; so is
    // a dir made again that another game holds.
    void Reopen();

    // The error of a failed SQLite call, in the game's words and naming the file.
    StorageError Error(int rc) const;

private:
    friend class SqlStatement;  // statements register, so a reopen can finalize them first

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct FileLock;

    void LockDir();
    void TakeLock();
    void Close();
    StorageError Running() const;  // "another Cellblock is already running ..."
    void Open(int busyTimeoutMs, bool onlyWithoutProgress = false);
    bool CheckUsable();  // true for a new, empty database
    bool HoldsProgress();
    void CreateSchema(bool fresh);
    [[noreturn]] void Fail(const std::string& what, StorageFault fault = StorageFault::Other) const;

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::unique_ptr<FileLock> lock_;
    std::unique_ptr<sqlite3, Closer> db_;
    std::set<SqlStatement*> statements_;
    std::uint64_t commits_ = 0;
};

}  // namespace platform
