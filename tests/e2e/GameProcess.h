// The real binary for end-to-end tests: a whole headless run from a script, or a live game
// fed one protocol line at a time, which a test may kill as a crash would.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

namespace e2e {

using nlohmann::json;

struct Run {
    int exitCode = -1;
    std::vector<json> answers;
    std::string raw;
};

inline Run RunGame(const std::filesystem::path& dataDir, const std::vector<std::string>& lines,
                   const std::string& extra = {}) {
    const auto script = dataDir.parent_path() / (dataDir.filename().string() + ".script");
    {
        std::ofstream out(script);
        for (const auto& l : lines) out << l << '\n';
    }
    const std::string cmd = std::string(CELLBLOCK_BINARY) + " --headless --data-dir '" + dataDir.string() +
                            "' --script '" + script.string() + "' " + extra + " 2>&1";
    Run r;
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

// Marks the tutorial done, so its hints never hold the character in a run about something else.
inline void SkipTutorial(const std::filesystem::path& dataDir) {
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
}

// A headless game on its own pipes: each Send waits for the line's answer.
class LiveGame {
public:
    explicit LiveGame(const std::filesystem::path& dataDir) {
        ::signal(SIGPIPE, SIG_IGN);  // a game that died answers nothing; it must not kill the test
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            ::execl(CELLBLOCK_BINARY, CELLBLOCK_BINARY, "--headless", "--data-dir", dataDir.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in_ = ::fdopen(toGame[1], "w");
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~LiveGame() {
        if (in_) std::fclose(in_);  // the end of the input: the game commits and exits
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        if (out_) std::fclose(out_);
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // The answer, or null when the game gave none.
    json Send(const std::string& line) {
        if (!in_ || !out_) return nullptr;
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) answer += static_cast<char>(c);
        const json j = json::parse(answer, nullptr, false);
        return j.is_discarded() ? json(nullptr) : j;
    }

    // Ends the game at once, as a crash or a power cut would.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

}  // namespace e2e
