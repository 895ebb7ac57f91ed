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

pid_t NotedOwner(const std::filesystem::path& note) {
    std::ifstream in(note);
    long pid = 0;
    return (in >> pid) && pid > 0 ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

// Exclusive flocks on the data dir itself and on the open database file. Deleting files in the
// dir (cellblock.lock, cellblock.db and its -wal) frees neither, so it cannot hand the dir to a
// second game; the kernel drops both when the game dies, however it dies. The database's own
// lock keeps the game off a file another program locked. cellblock.lock only notes the owner's
// process id, for the message.
struct GameDatabase::FileLock {
    int dirFd = -1;
    struct stat dir {};
    int fd = -1;  // cellblock.db
    struct stat file {};
    struct stat wal {}, shm {};  // the open database's -wal and -shm files
    ~FileLock() {
        Release();
        if (dirFd >= 0) ::close(dirFd);
    }
    // The database's lock only: the dir stays held while its database is opened again.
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
    Close();  // before the lock: closing it drops the connection's locks too
}

// SQLite deletes the -wal and -shm files by name when the last connection closes. Once this
// connection's database was lost those names may be another database's, so it keeps them, and
// removes them only while they are still its own: left beside a new file, they would be read
// into it.
void GameDatabase::Close() {
    for (SqlStatement* s : statements_) s->Release();
    if (db_ && Check().lost) {
        for (const auto& [suffix, mine] : {std::pair{"-wal", lock_->wal}, std::pair{"-shm", lock_->shm}}) {
            const std::string name = file_.string() + suffix;
            struct stat st {};
            if (::stat(name.c_str(), &st) == 0 && SameFile(st, mine)) ::unlink(name.c_str());
        }
        int keep = 1;
        sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    db_.reset();
}

void GameDatabase::Fail(const std::string& what, StorageFault fault) const {
    throw StorageError(file_.string() + ": " + what, fault);
}

StorageError GameDatabase::Running() const {
    const pid_t owner = NotedOwner(dir_ / "cellblock.lock");
    return StorageError("another Cellblock is already running on the data dir " + dir_.string() +
                        (owner > 0 ? " (process " + std::to_string(owner) + ")" : "") +
                        "; close it first or use another --data-dir");
}

// The dir as it stands at its path now: the one this game holds already, or one it locks now
// (a dir deleted and made again under the game is another dir, maybe another game's).
void GameDatabase::LockDir() {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw StorageError("cannot open the data dir " + dir_.string() + ": " + std::strerror(errno));
    struct stat st {};
    ::fstat(fd, &st);
    if (lock_->dirFd >= 0 && SameFile(st, lock_->dir)) {
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw Running();
    }
    if (lock_->dirFd >= 0) ::close(lock_->dirFd);
    lock_->dirFd = fd;
    lock_->dir = st;
}

void GameDatabase::TakeLock() {
    LockDir();
    lock_->fd = ::open(file_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock_->fd < 0)
        throw StorageError("cannot write " + file_.string() + ": " + std::strerror(errno),
                           errno == ENOSPC || errno == EDQUOT ? StorageFault::Full : StorageFault::Other);
    ::fstat(lock_->fd, &lock_->file);
    if (::flock(lock_->fd, LOCK_EX | LOCK_NB) != 0) {
        lock_->Release();
        throw Running();
    }
    const auto note = dir_ / "cellblock.lock";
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

void GameDatabase::Open(int busyTimeoutMs, bool onlyWithoutProgress) {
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
    if (onlyWithoutProgress && !fresh && HoldsProgress())
        Fail("holds progress this game did not write (left untouched; move it away, and this game's is "
             "saved there)");
    Execute(kJournal);
    CreateSchema(fresh);
    // The schema's transaction made them; they stay the same files while the connection is open.
    if (::stat((file_.string() + "-wal").c_str(), &lock_->wal) != 0) lock_->wal = {};
    if (::stat((file_.string() + "-shm").c_str(), &lock_->shm) != 0) lock_->shm = {};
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

// Whether the preferences hold any key: a file found where the game's own was lost is another
// game's (or a copy put back by hand), and is not written over.
bool GameDatabase::HoldsProgress() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT EXISTS (SELECT 1 FROM preferences)", -1, &raw, nullptr);
    if (rc == SQLITE_ERROR) {  // no such table: nothing kept in it
        sqlite3_finalize(raw);
        return false;
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    const bool holds = rc == SQLITE_ROW && sqlite3_column_int(raw, 0) != 0;
    sqlite3_finalize(raw);
    if (rc != SQLITE_ROW) throw Error(rc);
    return holds;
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

bool GameDatabase::Linked() const {
    struct stat st {};
    return db_ && lock_->fd >= 0 && ::fstat(lock_->fd, &st) == 0 && st.st_nlink > 0;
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
    Close();
    lock_->Release();
    try {
        PrepareDataDir(dir_);
        TakeLock();
        Open(0, true);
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
