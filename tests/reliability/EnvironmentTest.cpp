// The game in a broken environment: a data dir that cannot be written, a disk too small or
// full, a dir deleted under it, a lock held by someone else, another program writing to the
// database. Each case that needs a right this machine does not give (mounting a small disk)
// is skipped with the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>

#include "GameProcess.h"
#include "platform/services/TempDir.h"

namespace reliability {
namespace {

using ::testing::HasSubstr;
using Source::Scripts::PlayerData;

// A tmpfs of its own under `path`, for a read-only or full disk. Mounting needs root (and a
// container that lets root mount); without it the test that wanted one is skipped.
class ScratchDisk {
public:
    ScratchDisk(const std::filesystem::path& path, const char* size) : path_(path) {
        std::filesystem::create_directories(path);
        const std::string options = std::string("size=") + size;
        mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!mounted_) reason_ = std::string("cannot mount a small disk here: ") + std::strerror(errno);
    }
    ~ScratchDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    bool MakeReadOnly() { return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string reason_;
};

using Disk = std::unique_ptr<ScratchDisk>;

struct Started {
    int exitCode = -1;
    std::string output;  // standard output and error
};

Started Start(const std::filesystem::path& dataDir) {
    const std::string cmd = std::string(CELLBLOCK_BINARY) + " --headless --data-dir '" + dataDir.string() +
                            "' 2>&1 <<'EOF'\n{\"cmd\":\"quit\"}\nEOF";
    Started r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) r.output += buf;
    r.exitCode = pipe ? WEXITSTATUS(::pclose(pipe)) : -1;
    return r;
}

PlayerData Seller() {
    PlayerData p;
    p.firstLaunch = false;
    p.ThingsAmount(2000);  // sold at the things shop in tenths: ten saves in half a second
    p.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
    return p;
}

// Ends as the character reaches the shop: the sale begins then.
constexpr char kToTheShop[] = R"({"cmd":"walk_to","object":"ThingsShop","timeout":30})";
constexpr char kState[] = R"({"cmd":"state"})";

}  // namespace

// Refused at start with a clear line and exit code 1, leaving what was there as it was.
TEST(Environment, AtStartABadDataDirIsRefusedWithAClearLine) {
    struct Case {
        const char* what;
        const char* message;
        std::function<std::string(const std::filesystem::path& top, std::filesystem::path& data, Disk& disk)> make;  // "" or why skipped
    };
    const Case cases[] = {
        {"a read-only data dir", "cannot be written",
         [](const std::filesystem::path& top, std::filesystem::path& data, Disk& disk) -> std::string {
             data = top / "disk" / "data";
             if (::geteuid() != 0) {
                 std::filesystem::create_directories(data);
                 std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                 return "";
             }
             // root writes everywhere: a read-only mount
             disk = std::make_unique<ScratchDisk>(top / "disk", "1m");
             if (!disk->Mounted()) return disk->Reason();
             std::filesystem::create_directories(data);
             return disk->MakeReadOnly() ? "" : "cannot make the disk read-only";
         }},
        {"a disk too small for the database", "the disk is full",
         [](const std::filesystem::path& top, std::filesystem::path& data, Disk& disk) -> std::string {
             disk = std::make_unique<ScratchDisk>(top / "tiny", "16k");
             data = top / "tiny" / "data";
             return disk->Mounted() ? "" : disk->Reason();
         }},
        {"another program holding the lock on the database", "already running",
         [](const std::filesystem::path& top, std::filesystem::path& data, Disk& disk) -> std::string {
             (void)disk;
             data = top / "data";
             std::filesystem::create_directories(data);
             static int fd = -1;
             if (fd >= 0) ::close(fd);
             fd = ::open((data / "cellblock.db").c_str(), O_RDONLY | O_CREAT, 0644);
             return ::flock(fd, LOCK_EX) == 0 ? "" : "cannot take a lock";
         }},
    };
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir top;
        std::filesystem::path data;
        Disk disk;  // unmounted before the dir goes
        const std::string skip = c.make(top.path, data, disk);
        if (!skip.empty()) {
            skipped.push_back(std::string(c.what) + ": " + skip);
            continue;
        }
        const Started r = Start(data);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_THAT(r.output, HasSubstr(c.message));
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line:\n" << r.output;
    }
    if (!skipped.empty()) {
        std::string all;
        for (const auto& s : skipped) all += s + "; ";
        GTEST_SKIP() << all;
    }
}

// A lock file naming a process that is alive but is not a game on this dir (a stale note after
// a crash, the process id reused) does not keep the game out.
TEST(Environment, AStaleLockNoteNamingALiveProcessDoesNotKeepTheGameOut) {
    TempDir top;
    const auto data = top.path / "data";
    std::filesystem::create_directories(data);
    WriteBytes(data / "cellblock.lock", std::to_string(::getpid()));  // alive, holds no database
    const Started r = Start(data);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Broken while playing: the player is told, the game plays on with the record in memory, and
// once mended the record is written and quitting exits 0 with everything on disk.
TEST(Environment, BrokenWhilePlayingTheGameSaysSoKeepsTheRecordAndSavesItOnceMended) {
    struct Case {
        const char* what;
        const char* notice;  // what saveNotice says while broken
        std::function<std::string(const std::filesystem::path& top, std::filesystem::path& data, Disk& disk)> prepare;
        std::function<void(const std::filesystem::path& data)> breakIt, mend;
    };
    static sqlite3* other = nullptr;
    const auto plainDir = [](const std::filesystem::path& top, std::filesystem::path& data, Disk&) -> std::string {
        data = top / "data";
        return "";
    };
    const Case cases[] = {
        {"the disk full", "the disk is full",
         [](const std::filesystem::path& top, std::filesystem::path& data, Disk& disk) -> std::string {
             disk = std::make_unique<ScratchDisk>(top / "disk", "2m");
             data = top / "disk" / "data";
             return disk->Mounted() ? "" : disk->Reason();
         },
         [](const std::filesystem::path& data) {
             std::ofstream filler(data.parent_path() / "filler", std::ios::binary);
             const std::string block(4096, 'f');
             while (filler.write(block.data(), block.size())) {
             }
         },
         [](const std::filesystem::path& data) { std::filesystem::remove(data.parent_path() / "filler"); }},
        {"the data dir deleted and a file in its place", "the data dir", plainDir,
         [](const std::filesystem::path& data) {
             std::filesystem::remove_all(data);
             WriteBytes(data, "in the way");
         },
         [](const std::filesystem::path& data) { std::filesystem::remove(data); }},
        {"another program writing to the database", "locked by another program", plainDir,
         [](const std::filesystem::path& data) {
             sqlite3_open((data / "cellblock.db").c_str(), &other);
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         },
         [](const std::filesystem::path&) {
             sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             other = nullptr;
         }},
    };
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir top;
        std::filesystem::path data;
        Disk disk;
        if (const std::string skip = c.prepare(top.path, data, disk); !skip.empty()) {
            skipped.push_back(std::string(c.what) + ": " + skip);
            continue;
        }
        StoreSave(data, Seller());
        GameProcess game(data);
        ASSERT_EQ(game.Send(kToTheShop)["reached"], true);
        c.breakIt(data);
        const auto before = std::chrono::steady_clock::now();
        game.Send(R"({"cmd":"tick","seconds":2})");  // sells everything
        // A frame that waited out a busy database took 250 ms: these 120 frames took 30 s.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(6)) << "frames waited";
        const json broken = game.Send(kState)["state"];
        EXPECT_EQ(broken["player"]["things"], 0) << "sold, and kept in memory";
        EXPECT_THAT(broken.value("saveNotice", ""), HasSubstr("Progress is not being saved"));
        EXPECT_THAT(broken.value("saveNotice", ""), HasSubstr(c.notice));
        c.mend(data);
        ASSERT_EQ(game.Send(R"({"cmd":"tick","seconds":0.1})")["ok"], true);
        const json mended = game.Send(kState)["state"];
        EXPECT_THAT(mended.value("saveNotice", ""), ::testing::Not(HasSubstr("not being saved")));
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.ExitCode(), 0);
        const Reopened after = Reopen(data);
        EXPECT_EQ(after.integrity, "ok");
        ASSERT_TRUE(after.player) << after.problem;
        EXPECT_EQ((*after.player)["things"], 0);
        EXPECT_EQ((*after.player)["dollars"], mended["player"]["dollars"]);
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped.front();
}

// chmod on a running game's dir: its open database still takes the writes, so nothing is lost;
// a player who could not start again is warned (root is not: it writes everywhere).
TEST(Environment, ADataDirMadeReadOnlyWhilePlayingLosesNothing) {
    TempDir top;
    const auto data = top.path / "data";
    StoreSave(data, Seller());
    GameProcess game(data);
    ASSERT_EQ(game.Send(kToTheShop)["reached"], true);
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    game.Send(R"({"cmd":"tick","seconds":2})");
    const json state = game.Send(kState)["state"];
    if (::geteuid() != 0) {
        EXPECT_THAT(state.value("saveNotice", ""), HasSubstr("cannot be written"));
    }
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.ExitCode(), 0);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    const Reopened after = Reopen(data);
    ASSERT_TRUE(after.player) << after.problem;
    EXPECT_EQ((*after.player)["things"], 0);
    EXPECT_EQ((*after.player)["dollars"], state["player"]["dollars"]);
}

}  // namespace reliability

namespace reliability {

// The data dir deleted under a running game: it is made again at once and the record written
// back (it used to play on into a deleted file, quit with exit code 0 and lose everything);
// when it cannot be made again the state says so, and quitting says so and exits with 4.
TEST(Environment, ADeletedDataDirGetsTheProgressBackAndQuittingWhileItCannotBeSavedExitsWith4) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "a file where the dir was" : "the dir deleted");
        TempDir top;
        const auto data = top.path / "data";
        GameProcess game(data);
        ASSERT_EQ(game.Send(R"({"cmd":"tick","seconds":0.5})")["ok"], true);
        std::filesystem::remove_all(data);
        if (blocked) WriteBytes(data, "in the way");
        ASSERT_EQ(game.Send(R"({"cmd":"tick","seconds":0.5})")["ok"], true);
        const json state = game.Send(kState)["state"];
        EXPECT_EQ(state["player"]["firstLaunch"], false) << "kept in memory";
        EXPECT_THAT(state.value("saveNotice", ""), HasSubstr(blocked ? "Progress is not being saved: the data dir"
                                                                      : "was deleted: progress was written back"));
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], !blocked);
        EXPECT_EQ(game.ExitCode(), blocked ? 4 : 0);
        if (blocked) continue;
        const Reopened after = Reopen(data);
        ASSERT_TRUE(after.player) << after.problem;
        EXPECT_EQ((*after.player)["firstLaunch"], false) << "the first launch was written back";
        EXPECT_THAT(ReadBytes(data / "cellblock.log"), HasSubstr("was deleted: progress was written back"))
            << "the log goes on in the dir made again";
    }
}

}  // namespace reliability

namespace reliability {

// Everything in the data dir but the dir deleted while the game idles between two lines: no
// second game gets in (it used to, and the dir ended with its fresh record), `commit` answers
// ok only once the record is back in the dir (it answered ok into the deleted file), and a
// kill right after loses nothing.
TEST(Environment, TheDataDirsFilesDeletedUnderAnIdleGameKeepItsLockAndCommitWritesTheRecordBack) {
    TempDir top;
    const auto data = top.path / "data";
    PlayerData veteran = Seller();
    veteran.DollarsAmount(6666);
    veteran.playerRankData.currentRank = 4;
    StoreSave(data, veteran);
    GameProcess game(data);
    ASSERT_EQ(game.Send(R"({"cmd":"tick","seconds":0.1})")["ok"], true);
    for (const char* file : {"cellblock.lock", "cellblock.db", "cellblock.db-wal", "cellblock.db-shm"})
        std::filesystem::remove(data / file);

    const Started second = Start(data);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_THAT(second.output, HasSubstr("already running"));

    const json committed = game.Send(R"({"cmd":"commit"})");
    EXPECT_EQ(committed["ok"], true) << committed;
    game.Kill();
    const Reopened after = Reopen(data);
    EXPECT_EQ(after.integrity, "ok");
    ASSERT_TRUE(after.player) << after.problem;
    EXPECT_EQ((*after.player)["dollars"], 6666);
    EXPECT_EQ((*after.player)["rank"], 4);
}

// A quit right after the dir went, before any frame saw it: the answer says the record could
// not be kept (it answered ok, and the exit code 4 came as a surprise).
TEST(Environment, AQuitBeforeAnyFrameSawTheDataDirGoAnswersThatProgressWasNotSaved) {
    TempDir top;
    const auto data = top.path / "data";
    GameProcess game(data);
    ASSERT_EQ(game.Send(R"({"cmd":"tick","seconds":0.1})")["ok"], true);
    std::filesystem::remove_all(data);
    WriteBytes(data, "in the way");
    const json quit = game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(quit["ok"], false) << quit;
    EXPECT_THAT(quit.value("error", ""), HasSubstr("the change could not be saved: Progress is not being saved"));
    EXPECT_EQ(game.ExitCode(), 4);
}

}  // namespace reliability
