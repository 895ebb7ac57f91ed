// Runs the real binary on a temporary data dir: a script of protocol lines, or a live game
// answering over pipes. Shared by the e2e tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

namespace e2e {

using nlohmann::json;

struct Result {
    int exitCode = -1;
    std::vector<json> answers;
    std::string raw;
};

// The binary with these arguments; standard error is in `raw` too.
inline Result RunBinary(const std::string& arguments) {
    const std::string cmd = std::string(CELLBLOCK_BINARY) + " " + arguments + " 2>&1";
    Result r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) r.raw += buf;
    r.exitCode = pipe ? WEXITSTATUS(::pclose(pipe)) : -1;
    std::istringstream in(r.raw);
    std::string line;
    while (std::getline(in, line)) {
        const json j = json::parse(line, nullptr, false);
        if (!j.is_discarded()) r.answers.push_back(j);
    }
    return r;
}

// Every run is held to the amounts invariant: no player amount below 0 in any frame.
inline Result RunGame(const std::filesystem::path& dataDir, const std::vector<std::string>& lines,
                      const std::string& extra = {}) {
    const auto script = dataDir.parent_path() / (dataDir.filename().string() + ".script");
    {
        std::ofstream out(script);
        for (const auto& l : lines) out << l << '\n';
    }
    Result r = RunBinary("--headless --data-dir '" + dataDir.string() + "' --script '" + script.string() + "' " + extra);
    EXPECT_EQ(r.raw.find("invariant broken"), std::string::npos) << "a player amount went below 0:\n" << r.raw;
    EXPECT_NE(r.exitCode, app::kInvariantBroken) << r.raw;
    return r;
}

// A game answering over pipes, so a test can kill it between two answers.
class LiveGame {
public:
    explicit LiveGame(const std::filesystem::path& dataDir) {
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            ::execl(CELLBLOCK_BINARY, CELLBLOCK_BINARY, "--headless", "--data-dir", dataDir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in_ = toGame[1];
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~LiveGame() {
        Kill();
        if (in_ >= 0) ::close(in_);
        if (out_) std::fclose(out_);
        std::free(line_);
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Sends one protocol line and waits for its answer.
    json Send(const std::string& line) {
        const std::string text = line + "\n";
        if (!out_ || ::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return json();
        if (::getline(&line_, &capacity_, out_) < 0) return json();
        json answer = json::parse(line_, nullptr, false);
        EXPECT_EQ(std::string(line_).find("invariant broken"), std::string::npos) << line_;
        return answer;
    }
    // Sends one line without waiting for its answer (a long command to kill in the middle).
    bool Write(const std::string& line) {
        const std::string text = line + "\n";
        return out_ && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // SIGKILL: no frame end, no commit at exit.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    FILE* out_ = nullptr;
    char* line_ = nullptr;
    std::size_t capacity_ = 0;
};

// A stored player record; the tutorial is marked done, so its hints do not hold the
// character in runs that test something else.
inline void StoreSave(const std::filesystem::path& dataDir, const std::string& text) {
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("saveKey", text);
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
}

}  // namespace e2e
