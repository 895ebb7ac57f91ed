// The game's SQLite database in the data dir (preferences and the analytics outbox), and the
// lock that keeps a second game off the same data dir. Opening throws StorageError with a
// message for the player, and leaves a file it cannot use exactly as it found it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct sqlite3;

namespace platform {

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
    sqlite3* Handle() const { return db_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct DirLock;

    void Open();
    bool CheckUsable();  // true for a new, empty database
    void CreateSchema(bool fresh);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file_;
    std::unique_ptr<DirLock> lock_;
    std::unique_ptr<sqlite3, Closer> db_;
    std::uint64_t commits_ = 0;
};

}  // namespace platform
