// The real game binary, headless on a data dir, answering protocol lines over pipes: a test
// sends lines, reads answers, and kills it whenever it likes. Shared by the e2e and the
// reliability tests.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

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

}  // namespace test
