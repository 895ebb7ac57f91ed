/*
 * Runs the tutorial's nodes and steps over a real data dir and checks what is logged, what is
 * stored and where a later launch resumes. Each TutorialRun stands for one launch: it opens the
 * database, wires two nodes of flag-driven steps into a TutorialSystem and collects log lines, and
 * a test then calls Begin and runs frames by hand. Progress passes from one launch to the next
 * through the directory, so a database is closed in an inner scope before the same path is opened
 * again. Other tests plant unreadable records first and check that they are kept under a second
 * key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Base64.h"
#include "framework/PlayerDataInstaller.h"
#include "model/PlayerDataFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"
#include "tutorial/TutorialSystem.h"

using namespace Source::Scripts::Tutorial;

namespace {

// Completes on the first update that finds its flag raised.
class WaitForFlagStep : public TutorialStep {
public:
    explicit WaitForFlagStep(bool* flag) : flag_(flag) {}
    // The flag is read but never lowered, so one raised before the step begins completes it on its
    // first update.
    void OnUpdate() override {
        if (*flag_) Complete();
    }

protected:
    void OnBegin() override {}
    void OnComplete() override {}

private:
    // Borrowed from the TutorialRun that builds the step; raising that bool is how a test ends the
    // step.
    bool* flag_;
};

// One run of the game's tutorial over a data dir: nodes "Intro" (two steps) and "Looting".
struct TutorialRun {
    // The store joins the engine as a service before a test calls Begin, and the nodes are listed
    // in the order they are to run.
    explicit TutorialRun(const std::filesystem::path& dir) : database(dir), store(database) {
        engine.AddService(store);
        for (auto* n : {&intro, &looting}) system.nodes.push_back(n);
        intro.steps.push_back(std::make_unique<WaitForFlagStep>(&first));
        intro.steps.push_back(std::make_unique<WaitForFlagStep>(&second));
        looting.steps.push_back(std::make_unique<WaitForFlagStep>(&third));
        logHandle = platform::DebugLog().LineWritten.Subscribe([this](std::string_view l) { log.emplace_back(l); });
    }
    void Frame() { engine.Frame(1.0f / 60); }

    // Declaration order matters: the store is built on the database and the system lives in the
    // engine's scene, so each must come after what it uses. Destruction runs backwards, which
    // drops the log subscription first, while the list it writes to still exists.
    platform::GameDatabase database;
    platform::PreferencesStore store;
    platform::Engine engine;
    TutorialSystem& system = engine.GetScene().CreateObject("Tutorial").AddComponent<TutorialSystem>();
    TutorialNode intro{"Intro"};
    TutorialNode looting{"Looting"};
    bool first = false;
    bool second = false;
    bool third = false;
    std::vector<std::string> log;
    platform::Subscription logHandle;
};

}  // namespace

TEST(TutorialEngine, StepsRunInOrderAndOnlyWholeNodesAreRemembered) {
    TempDir dir;
    {
        TutorialRun run(dir.path);
        run.system.Begin();
        EXPECT_EQ(run.system.node, &run.intro);
        run.first = run.second = true;  // both conditions already hold
        run.Frame();
        // The first completes in the update and the second begins within it, then completes
        // on the next frame.
        EXPECT_EQ(run.log, (std::vector<std::string>{"Tutorial step WaitForFlagStep begins",
                                                     "Tutorial step WaitForFlagStep completed",
                                                     "Tutorial step WaitForFlagStep begins"}));
        // The second flag has been up since before the last frame, yet its step completes only
        // now: a step begun during an update gets its own first update on the next frame. With
        // both steps done the node is whole and its key is stored.
        run.Frame();
        EXPECT_EQ(run.store.Get(TutorialDataController::saveKey), R"({"CompletedNodes":["Intro"]})");
        EXPECT_EQ(run.system.node, &run.looting);
    }
    {
        TutorialRun run(dir.path);  // Looting was not finished: it begins again from its first step
        run.system.Begin();
        EXPECT_EQ(run.system.node, &run.looting);
        EXPECT_EQ(run.system.stepIndex, 0);
        run.third = true;
        run.Frame();
        EXPECT_EQ(run.log.back(), "Tutorial passed");
    }
    TutorialRun done(dir.path);
    // "Old" names no node of this run; with both real nodes listed, Begin has no step to start and
    // logs only the closing line.
    done.store.Set(TutorialDataController::saveKey, R"({"CompletedNodes":["Intro","Old","Looting"]})");
    done.system.Begin();
    EXPECT_EQ(done.log, (std::vector<std::string>{"Tutorial passed"})) << "unknown keys are harmless";
    EXPECT_FALSE(done.system.shouldUpdate);
}

TEST(TutorialEngine, UnreadableProgressIsKeptAsideAndTheTutorialStartsOver) {
    // The object and its list use up the 2 levels allowed, so the first extra bracket is already
    // too deep. At about 200,000 bytes the text stays under the size limit, so depth alone is what
    // refuses it.
    const std::string deep = "{\"CompletedNodes\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    // The run of x is exactly 1048576 long; the 24 characters around it bring the record to
    // 1048600, just past the limit.
    const std::string big = "{\"CompletedNodes\": [\"" + std::string(1024 * 1024, 'x') + "\"]}";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"CompletedNodes\": 7}", "CompletedNodes is not a list"},
        {R"({"CompletedNodes": ["Intro", 3]})", "something other than a node's key"},
        {R"({"CompletedNodes": ["Intro", ""]})", "something other than a node's key"},
        {R"({"CompletedNodes": ["Intro")", "malformed at byte"},
        {deep, "nested deeper than 2 levels"},
        {R"({"CompletedNodes": ["Intro"], "CompletedNodes": []})", "the key 'CompletedNodes' twice"},
        {big, "more than 1048576"},
    };
    for (const auto& [stored, reason] : cases) {
        // A new directory for each case, because a copy left by an earlier one would already hold
        // the ".unreadable" key.
        TempDir dir;
        {
            platform::GameDatabase db(dir.path);
            platform::PreferencesStore store(db);
            store.Set(TutorialDataController::saveKey, stored);
        }
        TutorialRun run(dir.path);
        run.system.Begin();
        EXPECT_EQ(run.system.node, &run.intro) << reason;
        const std::string& problem = run.system.dataController->LoadProblem();
        EXPECT_NE(problem.find(reason), std::string::npos) << problem;
        EXPECT_NE(problem.find("TutorialDataController.unreadable"), std::string::npos) << problem;
        EXPECT_EQ(run.store.Get("TutorialDataController.unreadable"), stored);
    }
    TempDir dir;
    {
        platform::GameDatabase db(dir.path);
        platform::PreferencesStore store(db);
        store.Set(TutorialDataController::saveKey, "{\"CompletedNodes\": 7}");
    }
    {
        TutorialRun run(dir.path);
        run.system.Begin();
        EXPECT_EQ(run.system.node, &run.intro);
        EXPECT_NE(run.system.dataController->LoadProblem().find("TutorialDataController.unreadable"), std::string::npos);
        EXPECT_EQ(run.store.Get("TutorialDataController.unreadable"), "{\"CompletedNodes\": 7}");
    }
    TutorialRun next(dir.path);  // the fresh record replaced the unreadable one: nothing to copy again
    next.system.Begin();
    EXPECT_EQ(next.system.dataController->LoadProblem(), "");
    EXPECT_EQ(next.store.Get(TutorialDataController::saveKey), R"({"CompletedNodes":[]})");
    EXPECT_FALSE(next.store.Has("TutorialDataController.unreadable.2"));
}

// The player's record and the tutorial's are one progress: with the player's unreadable (the
// game starts from the beginning), a finished tutorial would never run the steps that turn cell
// looting on, so its record is kept aside with the player's and the tutorial starts over.
TEST(TutorialEngine, AnUnreadablePlayerRecordTakesTheTutorialRecordAsideWithIt) {
    const std::string finished = R"({"CompletedNodes":["Intro","Looting"]})";
    for (const bool playerReadable : {false, true}) {
        SCOPED_TRACE(playerReadable ? "player record readable" : "player record unreadable");
        TempDir dir;
        {
            platform::GameDatabase db(dir.path);
            platform::PreferencesStore store(db);
            // The space and the exclamation mark are outside the Base64 alphabet, so this text is
            // no valid encoded record; the readable case stores a default player, encoded.
            store.Set(Corvane::PlayerDataInstaller::saveKey,
                      playerReadable ? Corvane::EncodeBase64(Source::Scripts::EncodePlayerData({})) : "not a save!");
            store.Set(TutorialDataController::saveKey, finished);
        }
        TutorialRun run(dir.path);
        // The installer goes first so that the player's record has been judged by the time Begin
        // picks the node to start from.
        run.engine.GetScene().CreateObject("Installer").AddComponent<Corvane::PlayerDataInstaller>().Process();
        run.system.Begin();
        if (playerReadable) {
            EXPECT_EQ(run.system.node, nullptr) << "the tutorial stays done";
            EXPECT_EQ(run.system.dataController->LoadProblem(), "");
            EXPECT_FALSE(run.store.Has("TutorialDataController.unreadable"));
            continue;
        }
        EXPECT_EQ(run.system.node, &run.intro) << "from the beginning, with the game";
        EXPECT_EQ(run.store.Get("TutorialDataController.unreadable"), finished);
        EXPECT_EQ(run.store.Get(TutorialDataController::saveKey), R"({"CompletedNodes":[]})");
        EXPECT_NE(run.system.dataController->LoadProblem().find("'TutorialDataController.unreadable' with the unreadable"),
                  std::string::npos)
            << run.system.dataController->LoadProblem();
    }
}
