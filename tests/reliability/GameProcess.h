// The real game binary, headless on a data dir, answering over pipes: a harness sends lines,
// reads answers, and kills it whenever it likes. Also what a harness reads back afterwards.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateReport.h"
#include "framework/Base64.h"
#include "model/Enums.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

namespace reliability {

using nlohmann::json;

class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {}) {
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            std::vector<std::string> args = {CELLBLOCK_BINARY, "--headless", "--data-dir", dataDir.string()};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(CELLBLOCK_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in_ = toGame[1];
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        Kill();
        if (in_ >= 0) ::close(in_);
        if (out_) std::fclose(out_);
        std::free(line_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one line without waiting for its answer.
    bool Write(const std::string& line) {
        const std::string text = line + "\n";
        return in_ >= 0 && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next answer; null when the game ended.
    json Read() {
        if (!out_ || ::getline(&line_, &capacity_, out_) < 0) return json();
        return json::parse(line_, nullptr, false);
    }
    json Send(const std::string& line) { return Write(line) ? Read() : json(); }

    // SIGKILL: no frame end, no commit at exit.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Closes the input and waits for the game to end; its exit code (-1 when killed).
    int ExitCode() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    FILE* out_ = nullptr;
    char* line_ = nullptr;
    std::size_t capacity_ = 0;
};

// A stored player record; the tutorial is marked done, so its hints do not hold the character.
inline void StoreSave(const std::filesystem::path& dataDir, const Source::Scripts::PlayerData& player) {
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(player)));
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
}

// What a killed game left: whether SQLite finds the file sound, and the stored player record.
struct Reopened {
    std::string integrity;      // "ok" when sound
    std::optional<json> player;  // null when missing or unreadable
    std::string problem;
};

inline Reopened Reopen(const std::filesystem::path& dataDir) {
    Reopened r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "cellblock.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        r.problem = "cannot open";
        sqlite3_close(db);
        return r;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) r.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    std::string text;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'saveKey'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    const auto bytes = Corvane::DecodeBase64(text);
    if (!bytes) {
        r.problem = "no readable saveKey";
        return r;
    }
    const auto player = Source::Scripts::DecodePlayerData(*bytes, r.problem);
    if (player) r.player = app::PlayerReport(*player);
    return r;
}

}  // namespace reliability
