/*
 * Runs the player record's start-up against a real store in a temporary directory: a first run and
 * its save, saves that cannot be read, and a level beyond a shortened table. GameRun stands for
 * one launch, so two of them in turn on one directory show what survives from run to run. A test
 * that needs a particular save writes it straight into the store under the installer's key, closes
 * that store, and then starts a run. The outcome is read from the record, from LoadProblem and
 * LoadNotice, and from the copy kept under saveKey.unreadable.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/Base64.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"
#include "model/PlayerDataFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"
#include "FrameworkFixture.h"

using namespace Corvane;
using Source::Scripts::PlayerData;

namespace {

// One run of the game against a data dir: the store, an installer, the start-up step.
struct GameRun {
    // weaponTop: the top of the level's Weapon table, when the level sets one.
    explicit GameRun(const std::filesystem::path& dir, std::optional<int> weaponTop = {})
        : database(dir), store(database) {
        engine.AddService(store);
        installer = &engine.GetScene().CreateObject("installer").AddComponent<PlayerDataInstaller>();
        // The limit has to be in place before Process, which reads the save and judges its levels
        // against it. Without a value, the installer's own limits stay.
        if (weaponTop) installer->limits.playerTopLevel[Source::Scripts::PlayerUpgradeType::Weapon] = *weaponTop;
        installer->Process();
    }
    PlayerData& Data() { return *installer->Data(); }

    // Declaration order matters: the store uses the database and the engine refers to the store,
    // so the engine must be destroyed first, then the store, then the database.
    platform::GameDatabase database;
    platform::PreferencesStore store;
    platform::Engine engine;
    // Not owned: the component belongs to a scene object inside the engine.
    PlayerDataInstaller* installer = nullptr;
};

}  // namespace

TEST(PlayerDataInstaller, AFirstRunStartsFromTheDefaultsAndASaveIsThereInTheNextRun) {
    TempDir dir;
    {
        GameRun first(dir.path);
        EXPECT_EQ(first.Data().DollarsAmount(), 0);
        EXPECT_TRUE(first.Data().vibrationsOn);
        EXPECT_TRUE(first.Data().firstLaunch);
        EXPECT_FALSE(first.store.Has(PlayerDataInstaller::saveKey)) << "nothing written before a save";
        EXPECT_EQ(Bootstrap::itemsToInject().back(), &first.Data());
        first.Data().DollarsAmount(125);  // an amount write saves
        // Comes after the amount write that saves, so the unlock needs the SaveGame below to reach
        // the store.
        first.Data().zoneData.Unlock(Source::Scripts::ZoneType::Yard);
        Bootstrap::SaveGame();
    }
    GameRun second(dir.path);
    EXPECT_EQ(second.Data().DollarsAmount(), 125);
    EXPECT_TRUE(second.Data().zoneData.GetZone(Source::Scripts::ZoneType::Yard).isUnlocked);
    // A dictionary that was never filled stays absent through the round trip; it does not come
    // back as an empty one.
    EXPECT_FALSE(second.Data().cellsData.cellsDictionary.has_value());
    EXPECT_TRUE(second.installer->LoadProblem().empty());
}

TEST(PlayerDataInstaller, AnUnreadableSaveIsKeptAsideReportedAndTheGameStartsFresh) {
    // Pairs a stored text with a fragment that LoadProblem must contain. The cases fail at
    // different depths: the text itself, the CBOR structure, the keys and types, and values out of
    // range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"this is not base64!", "not Base64"},
        {EncodeBase64({0x01, 0x02, 0x03}), "not a CBOR record"},
        {EncodeBase64(std::vector<std::uint8_t>(100000, 0x81)), "nested deeper than 4 levels"},
        {EncodeBase64({0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), "elements announced in 9 bytes"},
        {std::string(SaveExtension::kMaxStoredText + 4, 'A'), "the stored text is over 1 MB"},
        {EncodeBase64(nlohmann::json::to_cbor({{"dollarsAmount", -1}})), "dollarsAmount is -1"},
        {EncodeBase64(nlohmann::json::to_cbor({{"zoneData", {{"zonesDictionary", {{"99", {{"isUnlocked", true}}}}}}}})),
         "has the key '99'"},
        // A level no table explains, and nulls, which the record never writes.
        {EncodeBase64(nlohmann::json::to_cbor({{"playerUpgradesData", {{"upgradesDictionary", {{"0", -1}}}}}})),
         "the Weapon level -1 is outside every table (0..99)"},
        {EncodeBase64(nlohmann::json::to_cbor({{"zoneData", nullptr}})), "field zoneData is not a record"},
        {EncodeBase64(nlohmann::json::to_cbor({{"dollarsAmount", nullptr}})), "field dollarsAmount has the wrong type"},
        // {"dollarsAmount": -(2^64 - 100)}, which the decoder would wrap into 100.
        {EncodeBase64({0xa1, 0x6d, 'd', 'o', 'l', 'l', 'a', 'r', 's', 'A', 'm', 'o', 'u', 'n', 't', 0x3b, 0xff, 0xff,
                       0xff, 0xff, 0xff, 0xff, 0xff, 0x9b}),
         "an integer below -2^63"},
        {EncodeBase64({0xa1, 0x62, 0xff, 0xfe, 0x01}), "a key that is not UTF-8"},
    };
    for (const auto& [stored, reason] : cases) {
        TempDir dir;
        {
            // The inner scope closes this store before GameRun opens the same directory.
            platform::GameDatabase db(dir.path);
            platform::PreferencesStore store(db);
            store.Set(PlayerDataInstaller::saveKey, stored);
        }
        std::vector<std::string> log;
        // The view is copied into a string, as the text behind it need not outlive the call.
        auto h = platform::DebugLog().LineWritten.Subscribe(
            [&](std::string_view l) { log.emplace_back(l); });
        {
            // Weapon's top is 4 here, yet the case with level -1 is refused and not moved into
            // range. A level above the top is lowered instead, as the last test shows with 7.
            GameRun run(dir.path, 4);
            EXPECT_EQ(run.Data().DollarsAmount(), 0);
            EXPECT_FALSE(run.Data().playerUpgradesData.upgradesDictionary.has_value());
            EXPECT_FALSE(run.Data().zoneData.zonesDictionary.has_value());
            EXPECT_NE(run.installer->LoadProblem().find(reason), std::string::npos) << run.installer->LoadProblem();
            EXPECT_NE(run.installer->LoadProblem().find("saveKey.unreadable"), std::string::npos);
            EXPECT_EQ(run.store.Get("saveKey.unreadable"), stored);
            run.Data().DollarsAmount(5);  // the fresh game saves over the original, not the copy
        }
        h.Reset();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().rfind("SAVE: The saved progress could not be read", 0), 0u) << log.back();
        GameRun again(dir.path);
        EXPECT_EQ(again.Data().DollarsAmount(), 5);
        // A second start, now with a readable save, leaves the copy alone.
        EXPECT_EQ(again.store.Get("saveKey.unreadable"), stored);
    }
}

// A data update shortened the Weapon table to 5 rows: the saved level 7 reads as the top, 4, the
// rest of the progress loads as saved, and the player is told; nothing is kept aside.
TEST(PlayerDataInstaller, ALevelAboveItsShortenedTableReadsAsTheTopAndTheProgressIsKept) {
    TempDir dir;
    PlayerData saved;
    saved.DollarsAmount(5000);
    saved.playerUpgradesData.SetLevel(Source::Scripts::PlayerUpgradeType::Weapon, 7);
    saved.cellsUnlocked = 2;
    {
        platform::GameDatabase db(dir.path);
        platform::PreferencesStore store(db);
        store.Set(PlayerDataInstaller::saveKey, EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    }
    GameRun run(dir.path, 4);
    EXPECT_EQ(run.Data().DollarsAmount(), 5000);
    EXPECT_EQ(run.Data().cellsUnlocked, 2);
    EXPECT_EQ(run.Data().playerUpgradesData.GetLevel(Source::Scripts::PlayerUpgradeType::Weapon), 4);
    // A level above the top is a notice, not a problem, so no copy is made: the saved 7 against a
    // top of 4 loads as 4.
    EXPECT_EQ(run.installer->LoadProblem(), "");
    EXPECT_EQ(run.installer->LoadNotice(),
              "The saved progress was read with a change (the saved Weapon level 7 is above the top of its table: "
              "it counts as 4).");
    EXPECT_FALSE(run.store.Has("saveKey.unreadable"));
}
