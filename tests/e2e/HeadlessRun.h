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

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "support/GameProcess.h"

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

// A game answering over pipes, so a test can kill it between two answers; every answer is
// held to the amounts invariant.
class LiveGame : public test::GameProcess {
public:
    using GameProcess::GameProcess;

    // Sends one protocol line and waits for its answer.
    json Send(const std::string& line) {
        json answer = GameProcess::Send(line);
        EXPECT_EQ(answer.dump().find("invariant broken"), std::string::npos) << answer.dump();
        return answer;
    }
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
