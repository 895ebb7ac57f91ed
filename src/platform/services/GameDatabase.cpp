#include "platform/services/GameDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/services/DataDir.h"
#include "platform/services/StorageError.h"

namespace platform {

namespace {
// Marks the database as ours, so a foreign SQLite file is never written to. ("CBLK")
constexpr int kApplicationId = 0x43424c4b;
// How long a lock held by another program may delay opening. [Units: ms] [Limit: >= 0]
constexpr int kBusyTimeoutMs = 250;
constexpr char kSqliteMagic[] = "SQLite format 3";  // the first 16 bytes, with the NUL

// A file that already holds something and does not start like an SQLite database.
bool HoldsSomethingElse(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return false;
    std::ifstream in(file, std::ios::binary);
    std::array<char, sizeof kSqliteMagic> head{};
    if (!in.read(head.data(), head.size())) return true;
    return std::memcmp(head.data(), kSqliteMagic, head.size()) != 0;
}
}  // namespace

// An exclusive flock on cellblock.lock: the kernel drops it when the game dies, however it dies.
struct GameDatabase::DirLock {
    int fd = -1;
    ~DirLock() {
        if (fd >= 0) ::close(fd);
    }
};

void GameDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

GameDatabase::GameDatabase(const std::filesystem::path& dataDir)
    : file_(dataDir / "cellblock.db"), lock_(std::make_unique<DirLock>()) {
    PrepareDataDir(dataDir);
    const auto lockFile = dataDir / "cellblock.lock";
    lock_->fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_->fd < 0)
        throw StorageError("cannot write " + lockFile.string() + ": " + std::strerror(errno));
    if (::flock(lock_->fd, LOCK_EX | LOCK_NB) != 0) {
        std::array<char, 32> pid{};
        const auto n = ::pread(lock_->fd, pid.data(), pid.size() - 1, 0);
        throw StorageError("another Cellblock is already running on the data dir " +
                           dataDir.string() +
                           (n > 0 ? " (process " + std::string(pid.data()) + ")" : "") +
                           "; close it first or use another --data-dir");
    }
    const std::string me = std::to_string(::getpid());
    if (::ftruncate(lock_->fd, 0) != 0 ||
        ::pwrite(lock_->fd, me.data(), me.size(), 0) != static_cast<ssize_t>(me.size()))
        DebugLog().Write("PREFS", "could not note the process id in " + lockFile.string());
    Open();
}

GameDatabase::~GameDatabase() = default;

void GameDatabase::Fail(const std::string& what) const {
    throw StorageError(file_.string() + ": " + what);
}

void GameDatabase::Open() {
    if (HoldsSomethingElse(file_))
        Fail("not a database (left untouched; move it away or choose another --data-dir)");
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail(std::string("cannot open: ") + sqlite3_errstr(rc));
    if (sqlite3_db_readonly(raw, "main") == 1)
        Fail("cannot be written (check its permissions or choose another --data-dir)");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_commit_hook(
        raw,
        [](void* self) {
            ++static_cast<GameDatabase*>(self)->commits_;
            return 0;
        },
        this);
    const bool fresh = CheckUsable();
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    CreateSchema(fresh);
    DebugLog().Write("PREFS", (fresh ? "created " : "opened ") + file_.string());
}

// Reads before anything is written, so a damaged, foreign or locked file is refused untouched.
bool GameDatabase::CheckUsable() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(),
                                "SELECT (SELECT count(*) FROM sqlite_master), "
                                "(SELECT application_id FROM pragma_application_id)",
                                -1, &raw, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    const bool empty = rc == SQLITE_ROW && sqlite3_column_int(raw, 0) == 0;
    const int appId = rc == SQLITE_ROW ? sqlite3_column_int(raw, 1) : 0;
    sqlite3_finalize(raw);
    switch (rc & 0xff) {
        case SQLITE_ROW: break;
        case SQLITE_NOTADB: Fail("not a database (left untouched; move it away)");
        case SQLITE_CORRUPT: Fail("the database is damaged (left untouched; move it away)");
        case SQLITE_BUSY:
        case SQLITE_LOCKED: Fail("the database is locked by another program; close it first");
        default: Fail(std::string("cannot read: ") + sqlite3_errstr(rc));
    }
    if (!empty && appId != kApplicationId)
        Fail("an SQLite database of another program (left untouched; choose another --data-dir)");
    return empty;
}

// Inside one write transaction: taking it proves no other program holds the database.
void GameDatabase::CreateSchema(bool fresh) {
    Execute("BEGIN IMMEDIATE");
    try {
        if (fresh) Execute(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        Execute(
            "CREATE TABLE IF NOT EXISTS preferences ("
            "  key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS analytics_events ("
            "  id INTEGER PRIMARY KEY, name TEXT NOT NULL, sent_at_ms INTEGER NOT NULL,"
            "  session TEXT NOT NULL);");
        Execute("COMMIT");
    } catch (const StorageError&) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void GameDatabase::Execute(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return;
    std::string what = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    if ((rc & 0xff) == SQLITE_BUSY)
        what = "the database is locked by another program; close it first";
    Fail(what);
}

void GameDatabase::Sync() { Execute("PRAGMA wal_checkpoint(FULL)"); }

}  // namespace platform
