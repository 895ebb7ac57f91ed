#include "platform/services/GameDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/services/DataDir.h"
#include "platform/services/SqlStatement.h"

namespace platform {

namespace {
// Marks the database as ours, so a foreign SQLite file is never written to. ("CBLK")
constexpr int kApplicationId = 0x43424c4b;
// How long a lock held by another program may delay opening at start. Frames never wait: after
// the start a busy database is tried again on a later frame. [Units: ms] [Limit: >= 0]
constexpr int kOpeningBusyTimeoutMs = 250;
constexpr char kSqliteMagic[] = "SQLite format 3";  // the first 16 bytes, with the NUL
constexpr char kDiskFull[] = "the disk is full (free some space)";
constexpr char kDamaged[] = "the database is damaged (left untouched; move it away)";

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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Whether process `pid` has open a file at `file`'s path, or one deleted from there, that is
// not `mine`: a game whose database was deleted or replaced under it still runs on it.
bool HoldsAnotherCopy(pid_t pid, const std::filesystem::path& file, const struct stat& mine) {
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path("/proc") / std::to_string(pid) / "fd", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code linkEc;
        const std::string target = std::filesystem::read_symlink(it->path(), linkEc).string();
        if (linkEc || (target != file.string() && target != file.string() + " (deleted)")) continue;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) == 0 && !SameFile(st, mine)) return true;
    }
    return false;
}

pid_t NotedOwner(const std::filesystem::path& note) {
    std::ifstream in(note);
    long pid = 0;
    return (in >> pid) && pid > 0 ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

// An exclusive flock on the open database file itself, so deleting a file cannot hand the data
// dir to a second game; the kernel drops it when the game dies, however it dies. cellblock.lock
// only notes the owner's process id, for the message and for the check when the database file
// itself was deleted under a running game.
struct GameDatabase::FileLock {
    int fd = -1;
    struct stat file {};
    ~FileLock() { Release(); }
    void Release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

void GameDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

GameDatabase::GameDatabase(const std::filesystem::path& dataDir)
    : dir_(dataDir), file_(dataDir / "cellblock.db"), lock_(std::make_unique<FileLock>()) {
    PrepareDataDir(dir_);
    TakeLock();
    Open(kOpeningBusyTimeoutMs);
}

GameDatabase::~GameDatabase() {
    for (SqlStatement* s : statements_) s->Release();
    db_.reset();  // before the lock: closing it drops the connection's locks too
}

void GameDatabase::Fail(const std::string& what, StorageFault fault) const {
    throw StorageError(file_.string() + ": " + what, fault);
}

void GameDatabase::TakeLock() {
    lock_->fd = ::open(file_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock_->fd < 0)
        throw StorageError("cannot write " + file_.string() + ": " + std::strerror(errno),
                           errno == ENOSPC || errno == EDQUOT ? StorageFault::Full : StorageFault::Other);
    const auto note = dir_ / "cellblock.lock";
    const pid_t owner = NotedOwner(note);
    std::error_code ec;
    const auto canonical = std::filesystem::canonical(dir_, ec) / file_.filename();
    ::fstat(lock_->fd, &lock_->file);
    const bool held = ::flock(lock_->fd, LOCK_EX | LOCK_NB) != 0;
    if (held || (owner > 0 && owner != ::getpid() && HoldsAnotherCopy(owner, canonical, lock_->file))) {
        lock_->Release();
        throw StorageError("another Cellblock is already running on the data dir " + dir_.string() +
                           (owner > 0 ? " (process " + std::to_string(owner) + ")" : "") +
                           "; close it first or use another --data-dir");
    }
    const std::string me = std::to_string(::getpid());
    const int fd = ::open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, me.data(), me.size()) != static_cast<ssize_t>(me.size()))
        DebugLog().Write("PREFS", "could not note the process id in " + note.string());
    if (fd >= 0) ::close(fd);
}

#ifdef __EMSCRIPTEN__
// In a browser the file lives in memory and the page stores a copy between frames, never inside
// a transaction (web/storage.js): a journal on disk guards nothing there, and a WAL would make
// every save a new 4 KB frame to store where the pages changed in place differ by a few bytes.
constexpr const char* kJournal = "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;";
#else
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif

void GameDatabase::Open(int busyTimeoutMs) {
    if (HoldsSomethingElse(file_))
        Fail("not a database (left untouched; move it away or choose another --data-dir)", StorageFault::Damaged);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) throw Error(rc);
    if (sqlite3_db_readonly(raw, "main") == 1)
        Fail("cannot be written (check its permissions or choose another --data-dir)");
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_commit_hook(
        raw,
        [](void* self) {
            ++static_cast<GameDatabase*>(self)->commits_;
            return 0;
        },
        this);
    const bool fresh = CheckUsable();
    Execute(kJournal);
    CreateSchema(fresh);
    // From here on nothing waits on a frame: a commit that meets a lock is tried again later.
    sqlite3_busy_timeout(raw, 0);
    DebugLog().Write("PREFS", (fresh ? "created " : "opened ") + file_.string());
}

// Reads before anything is written, so a damaged, foreign or locked file is refused untouched.
// The quick check reads every page: damage past the first one is found here, not mid-game.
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
    if (rc != SQLITE_ROW) throw Error(rc);
    if (!empty && appId != kApplicationId)
        Fail("an SQLite database of another program (left untouched; choose another --data-dir)");
    if (empty) return true;
    rc = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    const bool ok = rc == SQLITE_ROW &&
                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)), "ok") == 0;
    sqlite3_finalize(raw);
    if (rc != SQLITE_ROW && (rc & 0xff) != SQLITE_CORRUPT) throw Error(rc);
    if (!ok) Fail(kDamaged, StorageFault::Damaged);
    return false;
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
    if (!db_) Fail("cannot be opened", StorageFault::Lost);
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw Error(rc);
}

GameDatabase::Health GameDatabase::Check() const {
    struct stat st {};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {true, "the data dir " + dir_.string() + " was deleted"};
    if (::stat(file_.c_str(), &st) != 0) return {true, file_.string() + " was deleted"};
    if (!db_ || !SameFile(st, lock_->file)) return {true, file_.string() + " was replaced by another file"};
    if (::access(dir_.c_str(), W_OK | X_OK) != 0 || ::access(file_.c_str(), W_OK) != 0)
        return {false, "the data dir " + dir_.string() + " cannot be written (check its permissions)"};
    return {};
}

void GameDatabase::Reopen() {
    // The old connection must be gone first: its close removes the -wal file by name.
    for (SqlStatement* s : statements_) s->Release();
    db_.reset();
    lock_->Release();
    try {
        PrepareDataDir(dir_);
        TakeLock();
        Open(0);
    } catch (const StorageError&) {
        db_.reset();
        lock_->Release();
        throw;
    }
}

StorageError GameDatabase::Error(int rc) const {
    const int sys = db_ ? sqlite3_system_errno(db_.get()) : 0;
    const std::string where = file_.string() + ": ";
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StorageError(where + "the database is locked by another program; close it first",
                                StorageFault::Busy);
        case SQLITE_FULL: return StorageError(where + kDiskFull, StorageFault::Full);
        case SQLITE_CORRUPT: return StorageError(where + kDamaged, StorageFault::Damaged);
        case SQLITE_NOTADB:
            return StorageError(where + "not a database (left untouched; move it away)", StorageFault::Damaged);
        case SQLITE_READONLY:
            return StorageError(where + "cannot be written (check its permissions or choose another --data-dir)");
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            if (sys == ENOSPC || sys == EDQUOT) return StorageError(where + kDiskFull, StorageFault::Full);
            return StorageError(where + "the disk could not be written (" +
                                (sys ? std::strerror(sys) : sqlite3_errstr(rc)) + ")");
        default: return StorageError(where + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc)));
    }
}

void GameDatabase::Sync() { Execute("PRAGMA wal_checkpoint(FULL)"); }

}  // namespace platform
