/*
 * Exercises the player's saved record from its setters through to its byte form and back, along
 * with the int arithmetic, Base64 and event bus it leans on. A record goes through
 * EncodePlayerData into CBOR bytes, and DecodePlayerData gives back either a whole record or an
 * empty optional with a reason in the error string. Refusals are checked by the text of that
 * reason, so rewording a message in the decoder breaks these tests. The fixture counts save events
 * and collects analytics names, which shows what a change to the record sets off besides the
 * change itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/Base64.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "model/SaturatingAmount.h"
#include "platform/Engine.h"

using namespace Source::Scripts;
using namespace Source::Scripts::Systems::Event_System;

namespace {

// The engine is declared first, so it exists before the constructor subscribes and is destroyed
// after the other members.
struct PlayerDataTest : ::testing::Test {
    platform::Engine engine;  // the game the record publishes and saves in
    std::vector<std::string> events;
    std::vector<std::string> analytics;
    int saves = 0;
    PlayerData data;

    // Both hooks capture this fixture. The sink receives a string_view, and emplace_back makes an
    // owned string of it, so the names stay valid after the call that reported them.
    PlayerDataTest() {
        listening += Corvane::Bootstrap::SaveEvent().Subscribe([this] { ++saves; });
        GameData::AnalyticsSink([this](std::string_view n) { analytics.emplace_back(n); });
    }
    // The sink is set through a static call and would outlive the fixture with a dangling this.
    // Clearing it in the destructor's body works because the members are destroyed after that body
    // has run.
    ~PlayerDataTest() override { GameData::AnalyticsSink(nullptr); }

    platform::Subscriptions listening;  // last: gone before what its listeners touch
};

}  // namespace

// Pins the order inside one amount write: store the value, publish the Loot event, then raise the
// save. The listener notes the save count at the moment of the event, so "saves 0" on the first
// write shows that the event came before its own save. Four writes then end with four saves.
TEST_F(PlayerDataTest, EveryAmountWritePublishesTheNewTotalThenSavesEvenWhenUnchanged) {
    platform::Subscriptions held;
    held += InteractionEventBus::Subscribe(InteractionEventType::Loot, [&](const IEventData* e) {
        // ASSERT_NE leaves this lambda only, not the test. After a wrong event type the body runs
        // on, and the comparison of the events fails as well because the entry is missing.
        const auto* loot = dynamic_cast<const LootEventData*>(e);
        ASSERT_NE(loot, nullptr);
        // The record already holds the value it announces.
        events.push_back(ToString(loot->LootType()) + "=" + std::to_string(loot->Amount()) + "/" +
                         std::to_string(data.GetAmount(loot->LootType())) + " saves " +
                         std::to_string(saves));
    });
    // Writing 0 over 0 changes nothing and still has to publish and save.
    data.DollarsAmount(0);
    data.SetAmount(LootType::Knife, 3);
    data.ThingsAmount(7);
    // The event for this write names Money rather than 42, so listeners never see a type they
    // don't know. Reading follows the same rule: -1 gives the dollars too.
    data.SetAmount(static_cast<LootType>(42), 5);  // outside the enumeration: dollars
    EXPECT_EQ(events, (std::vector<std::string>{"Money=0/0 saves 0", "Knife=3/3 saves 1",
                                                "Things=7/7 saves 2", "Money=5/5 saves 3"}));
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(data.GetAmount(LootType::Money), 5);
    EXPECT_EQ(data.GetAmount(static_cast<LootType>(-1)), 5);
}

TEST_F(PlayerDataTest, LevelsAndRecordsAreCreatedOnFirstUseAndUpgradesReportTheirNames) {
    // Asking for a level is not a pure read. The map starts out absent, and GetLevel creates it
    // and puts in an entry with level 0, so a mere query changes what the record holds.
    EXPECT_FALSE(data.playerUpgradesData.upgradesDictionary.has_value());
    EXPECT_EQ(data.playerUpgradesData.GetLevel(PlayerUpgradeType::Health), 0);
    EXPECT_EQ(data.playerUpgradesData.upgradesDictionary->count(PlayerUpgradeType::Health), 1u);

    // The number in the analytics name is the level reached, not the one left: three raises from 0
    // report N1, N2 and N3. Each type counts for itself, so Speed begins at N1 again.
    for (int i = 0; i < 3; ++i) data.playerUpgradesData.AddLevel(PlayerUpgradeType::Weapon);
    data.playerUpgradesData.AddLevel(PlayerUpgradeType::Speed);
    data.productionUpgradesData.AddLevel(ProductionUpgradeType::Courier);
    data.productionUpgradesData.AddLevel(ProductionUpgradeType::Employee);
    EXPECT_EQ(analytics, (std::vector<std::string>{
                             "upgrade_character_weapon_N1", "upgrade_character_weapon_N2",
                             "upgrade_character_weapon_N3", "upgrade_character_speed_N1",
                             "buy_courier_1", "buy_employee_1"}));
    EXPECT_EQ(saves, 0) << "the buyers save, not the record";

    // GetZone hands out a reference to the stored entry, and a second call gives the same address.
    // Callers may therefore write through it, as the round trip test does with currentDollars.
    Zone& business = data.zoneData.GetZone(ZoneType::Business);
    EXPECT_EQ(business.currentDollars, 0);
    EXPECT_FALSE(business.isUnlocked);
    EXPECT_EQ(&data.zoneData.GetZone(ZoneType::Business), &business);
    // Called without an amount, AddDollars pays in one dollar.
    data.cellsData.AddDollars(CellType::Cell2);
    data.cellsData.Unlock(CellType::Cell2);
    EXPECT_EQ(data.cellsData.GetCell(CellType::Cell2).currentDollars, 1);
    EXPECT_TRUE(data.cellsData.GetCell(CellType::Cell2).isUnlocked);
}

// Fills the record, sends it through CBOR and Base64 and compares field by field. musicOn stays
// true next to a soundOn of false, so a reader that mixed up the two flags would fail here.
TEST_F(PlayerDataTest, TheSaveFormRoundTripsMapsAndKeepsNeverUsedMapsAbsent) {
    data.zoneData.GetZone(ZoneType::Yard).currentDollars = 120;
    data.zoneData.Unlock(ZoneType::MainZone);
    data.cellsData.GetCell(CellType::Cell4).currentDollars = 7;
    data.productionUpgradesData.AddLevel(ProductionUpgradeType::Employee);
    // The order is currentRank, points, unclaimedReward, as the checks on the decoded record show.
    data.playerRankData = {3, 11, 200};
    data.vibrationsOn = false;
    data.soundOn = false;
    data.firstLaunch = false;
    data.cellsUnlocked = 2;
    data.KnifeAmount(9);
    data.safeBalance = 340;
    data.productionLinesData.GetLine(1) = {12, 5};

    const std::string text = Corvane::EncodeBase64(EncodePlayerData(data));
    const auto bytes = Corvane::DecodeBase64(text);
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    const auto back = DecodePlayerData(*bytes, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->zoneData.zonesDictionary->at(ZoneType::Yard).currentDollars, 120);
    EXPECT_TRUE(back->zoneData.zonesDictionary->at(ZoneType::MainZone).isUnlocked);
    EXPECT_EQ(back->cellsData.cellsDictionary->at(CellType::Cell4).currentDollars, 7);
    EXPECT_EQ(back->productionUpgradesData.upgradesDictionary->at(ProductionUpgradeType::Employee), 1);
    // A map that was never used has to come back absent, not as an empty map.
    EXPECT_FALSE(back->playerUpgradesData.upgradesDictionary.has_value());
    EXPECT_EQ(back->playerRankData.currentRank, 3);
    EXPECT_EQ(back->playerRankData.points, 11);
    EXPECT_EQ(back->playerRankData.unclaimedReward, 200);
    EXPECT_FALSE(back->vibrationsOn);
    EXPECT_FALSE(back->soundOn);
    EXPECT_TRUE(back->musicOn);
    EXPECT_FALSE(back->firstLaunch);
    EXPECT_EQ(back->cellsUnlocked, 2);
    EXPECT_EQ(back->KnifeAmount(), 9);
    EXPECT_EQ(back->safeBalance, 340);
    EXPECT_EQ(back->productionLinesData.linesDictionary->at(1).thingsCount, 12);
    EXPECT_EQ(back->productionLinesData.linesDictionary->at(1).madeKnifes, 5);
    EXPECT_EQ(back->productionLinesData.linesDictionary->count(0), 0u);
    // Comparing the JSON forms also covers what the field checks above don't name, as far as
    // ToJson writes it.
    EXPECT_EQ(PlayerDataFields::ToJson(*back), PlayerDataFields::ToJson(data));
}

TEST_F(PlayerDataTest, AnOlderRecordLoadsWithDefaultsForWhatItLacksAndABrokenOneIsRefused) {
    // Holds two things only: the dollars and a zone with key "0", which is MainZone. That zone
    // lacks isUnlocked, so defaults are filled in inside a map entry as well as at the top of the
    // record.
    const nlohmann::json older = {{"dollarsAmount", 55}, {"zoneData", {{"zonesDictionary", {{"0", {{"currentDollars", 10}}}}}}}};
    std::string error;
    const auto loaded = DecodePlayerData(nlohmann::json::to_cbor(older), error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->DollarsAmount(), 55);
    EXPECT_TRUE(loaded->vibrationsOn);
    EXPECT_TRUE(loaded->soundOn) << "saved before sound could be turned off";
    EXPECT_TRUE(loaded->musicOn);
    EXPECT_TRUE(loaded->firstLaunch);
    EXPECT_FALSE(loaded->zoneData.zonesDictionary->at(ZoneType::MainZone).isUnlocked);
    EXPECT_EQ(loaded->zoneData.zonesDictionary->at(ZoneType::MainZone).currentDollars, 10);
    EXPECT_EQ(loaded->safeBalance, 0) << "saved before the safe was kept";
    EXPECT_EQ(loaded->playerRankData.unclaimedReward, 0) << "saved before an unclaimed reward was kept";
    const auto top = DecodePlayerData(nlohmann::json::to_cbor({{"dollarsAmount", 2147483647}, {"knifeAmount", 0}}), error);
    ASSERT_TRUE(top.has_value()) << error;
    EXPECT_EQ(top->DollarsAmount(), 2147483647) << "the top of an amount is a value a record may hold";
    EXPECT_FALSE(loaded->productionLinesData.linesDictionary.has_value());

    // Types are not converted into each other: true is no amount and 1 is no flag. The JSON
    // library's own conversion to int would turn true into 1, so the decoder has to look at the
    // type before it takes the value.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> broken = {
        {{0xff, 0x00, 0x13}, "the bytes are not a CBOR record: malformed at byte 1"},
        {nlohmann::json::to_cbor(nlohmann::json::array({1, 2})), "the save is not a record"},
        {nlohmann::json::to_cbor({{"dollarsAmount", "lots"}}), "field dollarsAmount has the wrong type"},
        {nlohmann::json::to_cbor({{"cellsData", {{"cellsDictionary", {{"x", 1}}}}}}),
         "field cellsDictionary has the key 'x'"},
        {nlohmann::json::to_cbor({{"safeBalance", true}}), "field safeBalance has the wrong type"},
        {nlohmann::json::to_cbor({{"musicOn", 1}}), "field musicOn has the wrong type"},
        {nlohmann::json::to_cbor({{"productionLinesData", {{"linesDictionary", {{"0", 5}}}}}}),
         "a production line record is not an object"},
    };
    for (const auto& [bytes, reason] : broken) {
        error.clear();
        EXPECT_FALSE(DecodePlayerData(bytes, error).has_value());
        EXPECT_EQ(error, reason);
    }
}

// Values this game never writes: each makes the whole record unreadable (kept aside by the
// installer), never loaded altered.
TEST_F(PlayerDataTest, ARecordWithAValueOutsideItsFieldIsRefusedWhole) {
    using nlohmann::json;
    // These wrap a dictionary in the path the decoder walks. The key cases need exact matching: a
    // lenient number parser would read "1abc" as 1, and "01" would name the same zone as "1".
    const auto zones = [](json dictionary) { return json{{"zoneData", {{"zonesDictionary", dictionary}}}}; };
    const auto levels = [](json dictionary) { return json{{"playerUpgradesData", {{"upgradesDictionary", dictionary}}}}; };
    // A valid zone value, so that in the key cases the key alone is at fault.
    const json paid = {{"currentDollars", 5}};
    struct Case {
        json record;
        std::string reason;
    };
    // The ranges have to be checked on the wide value before it is narrowed to int. Cut to 32
    // bits, 5000000000 would become 5000000000 - 4294967296 = 705032704, a believable amount. A
    // double such as 1e20, infinity or NaN has no int value at all, and converting it is undefined
    // behaviour. Levels must be integers as well: 2.0 is refused although it is a whole number.
    const std::vector<Case> cases = {
        {{{"dollarsAmount", -5}}, "field dollarsAmount is -5, outside 0..2147483647"},
        {{{"dollarsAmount", 5000000000LL}}, "field dollarsAmount is 5000000000, outside 0..2147483647"},
        {{{"knifeAmount", -5000000000LL}}, "field knifeAmount is -5000000000, outside 0..2147483647"},
        {{{"thingsAmount", 1e20}}, "field thingsAmount is 1e+20, outside 0..2147483647"},
        {{{"safeBalance", std::numeric_limits<double>::infinity()}}, "field safeBalance is inf, outside 0..2147483647"},
        {{{"dollarsAmount", std::numeric_limits<double>::quiet_NaN()}}, "field dollarsAmount is NaN, outside 0..2147483647"},
        {{{"cellsUnlocked", -1}}, "field cellsUnlocked is -1, outside 0..4"},
        {{{"cellsUnlocked", 5}}, "field cellsUnlocked is 5, outside 0..4"},
        {{{"playerRankData", {{"points", -3}}}}, "field points is -3, outside 0..2000000000"},
        {{{"playerRankData", {{"points", 2147483647}}}}, "field points is 2147483647, outside 0..2000000000"},
        {{{"playerRankData", {{"currentRank", 2147483647}}}}, "field currentRank is 2147483647, outside 0..2000000000"},
        {zones({{"1", {{"currentDollars", -1}}}}), "field currentDollars is -1, outside 0..2147483647"},
        {zones({{"1abc", paid}}), "field zonesDictionary has the key '1abc'"},
        {zones({{"99", paid}}), "field zonesDictionary has the key '99'"},
        {zones({{"-7", paid}}), "field zonesDictionary has the key '-7'"},
        {zones({{"01", paid}}), "field zonesDictionary has the key '01'"},
        {zones({{"", paid}}), "field zonesDictionary has the key ''"},
        {{{"cellsData", {{"cellsDictionary", {{"5", paid}}}}}}, "field cellsDictionary has the key '5'"},
        {levels({{"3", 1}}), "field upgradesDictionary has the key '3'"},
        {levels({{"0", -1}}), "the Weapon level -1 is outside every table (0..99)"},
        {levels({{"1", 100}}), "the Speed level 100 is outside every table (0..99)"},
        {levels({{"2", 2.0}}), "the Health level 2.0 is outside every table (0..99)"},
        {levels({{"0", nullptr}}), "the Weapon level null is outside every table (0..99)"},
        // null where a value belongs: the record never writes one, and read as absent it would
        // reset the field (every zone, for zoneData).
        {{{"dollarsAmount", nullptr}}, "field dollarsAmount has the wrong type"},
        {{{"vibrationsOn", nullptr}}, "field vibrationsOn has the wrong type"},
        {{{"zoneData", nullptr}}, "field zoneData is not a record"},
        {zones(nullptr), "field zonesDictionary is not a map"},
        {zones({{"1", {{"currentDollars", nullptr}}}}), "field currentDollars has the wrong type"},
        {{{"playerRankData", {{"points", nullptr}}}}, "field points has the wrong type"},
        {{{"playerRankData", {{"unclaimedReward", -100}}}}, "field unclaimedReward is -100, outside 0..2147483647"},
        {{{"productionUpgradesData", {{"upgradesDictionary", {{"2", 0}}}}}}, "field upgradesDictionary has the key '2'"},
        {{{"productionLinesData", {{"linesDictionary", {{"-1", {{"thingsCount", 1}}}}}}}},
         "field linesDictionary has the key '-1'"},
        {{{"productionLinesData", {{"linesDictionary", {{"0", {{"madeKnifes", -2}}}}}}}},
         "field madeKnifes is -2, outside 0..2147483647"},
    };
    // The dump tells which case failed. JSON has no infinity or NaN, so dump writes those two as
    // null, and the expected reason is what tells them apart.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePlayerData(json::to_cbor(c.record), error).has_value()) << c.record.dump();
        EXPECT_EQ(error, c.reason) << c.record.dump();
    }

    // The level's tables narrow the rank; a level below 0 stays refused with them.
    SaveLimits limits;
    // Only Weapon and Courier get a top level here. Speed has none, so the general range of 0..99
    // goes on applying to it.
    limits.playerTopLevel[PlayerUpgradeType::Weapon] = 4;
    limits.productionTopLevel[ProductionUpgradeType::Courier] = 2;
    limits.topRank = 1000;
    const std::vector<Case> tables = {
        {levels({{"0", -1}}), "the Weapon level -1 is outside every table (0..99)"},
        {{{"playerRankData", {{"currentRank", 1001}}}}, "field currentRank is 1001, outside 0..1000"},
    };
    for (const Case& c : tables) {
        std::string error;
        EXPECT_FALSE(DecodePlayerData(json::to_cbor(c.record), limits, error).has_value()) << c.record.dump();
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    // Sits right on the limits: Weapon 4 is the top of its table, Speed 99 is the end of the
    // general range, and rank 1000 equals topRank. The rank one higher, 1001, was refused above,
    // which fixes the limit as inclusive.
    const json within = {{"playerUpgradesData", {{"upgradesDictionary", {{"0", 4}, {"1", 99}}}}},
                         {"playerRankData", {{"currentRank", 1000}}}};
    const auto loaded = DecodePlayerData(json::to_cbor(within), limits, error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->playerUpgradesData.upgradesDictionary->at(PlayerUpgradeType::Weapon), 4);
    EXPECT_EQ(loaded->playerRankData.currentRank, 1000);
}

// The save reader knows the upgrade types from their one list: every listed type's level is
// read back, and the number past the list is no type.
TEST_F(PlayerDataTest, TheSaveReaderTakesEveryUpgradeTypeOfTheListAndNoneBeyondIt) {
    using nlohmann::json;
    // Builds a map that gives each listed type level 1, expects it to load, then adds one key more
    // and expects a refusal. The extra key is the size of the list, so this relies on the types
    // being numbered from 0 without gaps: with Weapon, Speed and Health as 0, 1 and 2, the first
    // unknown key is "3". The record from the first decoding is returned for the checks on its
    // levels.
    const auto readsAll = [](const char* member, const auto& types) {
        json levels = json::object();
        for (const auto type : types) levels[std::to_string(static_cast<int>(type))] = 1;
        std::string error;
        const auto loaded = DecodePlayerData(json::to_cbor({{member, {{"upgradesDictionary", levels}}}}), error);
        EXPECT_TRUE(loaded.has_value()) << member << ": " << error;
        levels[std::to_string(types.size())] = 1;
        EXPECT_FALSE(DecodePlayerData(json::to_cbor({{member, {{"upgradesDictionary", levels}}}}), error).has_value());
        EXPECT_EQ(error, "field upgradesDictionary has the key '" + std::to_string(types.size()) + "'");
        return loaded;
    };
    const auto player = readsAll("playerUpgradesData", kPlayerUpgradeTypes);
    const auto production = readsAll("productionUpgradesData", kProductionUpgradeTypes);
    // Guards the dereferences below, since a failed decoding gives an empty optional.
    ASSERT_TRUE(player && production);
    for (const auto type : kPlayerUpgradeTypes) EXPECT_EQ(player->playerUpgradesData.upgradesDictionary->at(type), 1);
    for (const auto type : kProductionUpgradeTypes)
        EXPECT_EQ(production->productionUpgradesData.upgradesDictionary->at(type), 1);
    // The names come in the order of the lists, so moving a type within its list changes this
    // text, and with it the numbers that the saves use as keys.
    EXPECT_EQ(PlayerUpgradeNames(), "Weapon, Speed, Health");
    EXPECT_EQ(ProductionUpgradeNames(), "Courier, Employee");
}

// A data update that shortens a table leaves levels above its top in the records: they read as
// the top, noted for the player, and the rest of the record loads as saved.
TEST_F(PlayerDataTest, ALevelAboveItsTablesTopReadsAsTheTopAndIsNoted) {
    using nlohmann::json;
    SaveLimits limits;
    limits.playerTopLevel[PlayerUpgradeType::Weapon] = 3;  // a 4-row table
    limits.productionTopLevel[ProductionUpgradeType::Courier] = 2;
    struct Case {
        json record;
        int weapon, courier;  // as read
        std::vector<std::string> notes;
    };
    const json levels = {{"productionUpgradesData", {{"upgradesDictionary", {{"0", 2}}}}},
                         {"playerUpgradesData", {{"upgradesDictionary", {{"0", 3}}}}}};
    // A level equal to the top is no excess and leaves no note, as the first case shows with 3 and
    // 2. Above it the level is lowered: 4 and 99 both read as 3, and 7 reads as 2. The notes are
    // compared as a list, so their order counts, with Courier before Weapon even though the record
    // here lists the player's upgrades first.
    const std::vector<Case> cases = {
        {levels, 3, 2, {}},
        {{{"playerUpgradesData", {{"upgradesDictionary", {{"0", 4}}}}}, {"dollarsAmount", 5000}},
         3, 0, {"the saved Weapon level 4 is above the top of its table: it counts as 3"}},
        {{{"playerUpgradesData", {{"upgradesDictionary", {{"0", 99}}}}},
          {"productionUpgradesData", {{"upgradesDictionary", {{"0", 7}}}}}},
         3, 2,
         {"the saved Courier level 7 is above the top of its table: it counts as 2",
          "the saved Weapon level 99 is above the top of its table: it counts as 3"}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> notes;
        // Not const, because GetLevel may add an entry. In the second case no Courier level was
        // saved, and the lookup gives 0.
        auto loaded = DecodePlayerData(json::to_cbor(c.record), limits, error, notes);
        ASSERT_TRUE(loaded.has_value()) << c.record.dump() << ": " << error;
        EXPECT_EQ(loaded->playerUpgradesData.GetLevel(PlayerUpgradeType::Weapon), c.weapon) << c.record.dump();
        EXPECT_EQ(loaded->productionUpgradesData.GetLevel(ProductionUpgradeType::Courier), c.courier) << c.record.dump();
        EXPECT_EQ(notes, c.notes) << c.record.dump();
        // Falls back to 0 for the cases that save no dollars.
        EXPECT_EQ(loaded->DollarsAmount(), c.record.value("dollarsAmount", 0)) << "the rest as saved";
    }
}

// An integer below -2^63 (CBOR holds them down to -2^64) would wrap into a positive value; text
// that is not UTF-8 would travel on into every report of the record.
TEST_F(PlayerDataTest, IntegersBelowTheLowestInt64AndKeysThatAreNotUtf8AreRefused) {
    using nlohmann::json;
    // -(2^64 - 100): the argument 2^64 - 101 after the header of a negative 64-bit integer.
    const std::vector<std::uint8_t> huge = {0x3b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x9b};
    const std::vector<std::uint8_t> marker = json::to_cbor(-123456789);  // 0x3a and four bytes
    // The JSON type can't hold an integer this low, so the bytes are patched by hand. The record
    // is encoded with the marker number, whose five bytes are found and replaced by the nine of
    // the huge one. The maps around it stay well formed because CBOR counts their entries, not
    // their bytes.
    const auto withHuge = [&](const json& record) {
        std::vector<std::uint8_t> bytes = json::to_cbor(record);
        const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
        EXPECT_NE(at, bytes.end()) << record.dump();
        // Taken before the erase, which invalidates the iterators. An index survives it.
        const auto offset = at - bytes.begin();
        bytes.erase(at, at + static_cast<std::ptrdiff_t>(marker.size()));
        bytes.insert(bytes.begin() + offset, huge.begin(), huge.end());
        return bytes;
    };
    const json m = -123456789;
    const std::vector<json> records = {
        {{"dollarsAmount", m}},
        {{"safeBalance", m}},
        {{"zoneData", {{"zonesDictionary", {{"0", {{"currentDollars", m}}}}}}}},
        {{"cellsData", {{"cellsDictionary", {{"1", {{"currentDollars", m}}}}}}}},
        {{"playerUpgradesData", {{"upgradesDictionary", {{"0", m}}}}}},
        {{"productionUpgradesData", {{"upgradesDictionary", {{"1", m}}}}}},
        {{"playerRankData", {{"points", m}}}},
    };
    for (const json& record : records) {
        std::string error;
        EXPECT_FALSE(DecodePlayerData(withHuge(record), error).has_value()) << record.dump();
        // Searching backwards from position 0 makes this a test for a prefix. The byte position at
        // the end of the message differs from record to record and is left open.
        EXPECT_EQ(error.rfind("the bytes are not a CBOR record: an integer below -2^63 at byte ", 0), 0u)
            << record.dump() << ": " << error;
    }
    // The lowest int64 itself is a number, refused by its field's range like any negative one.
    std::string error;
    EXPECT_FALSE(
        DecodePlayerData(json::to_cbor({{"dollarsAmount", std::numeric_limits<std::int64_t>::min()}}), error).has_value());
    EXPECT_EQ(error, "field dollarsAmount is -9223372036854775808, outside 0..2147483647");

    // {"\xff\xfe": 1} and {"zoneData": {"zonesDictionary": {"0\xc3": ...}}}.
    const std::vector<std::vector<std::uint8_t>> notUtf8 = {
        {0xa1, 0x62, 0xff, 0xfe, 0x01},
        {0xa1, 0x68, 'z', 'o', 'n', 'e', 'D', 'a', 't', 'a', 0xa1, 0x6f, 'z', 'o', 'n', 'e', 's', 'D', 'i', 'c', 't', 'i',
         'o', 'n', 'a', 'r', 'y', 0xa1, 0x62, '0', 0xc3, 0xa0},
    };
    for (const auto& bytes : notUtf8) {
        // Both cases expect the same reason, so without this the text left by the first could hide
        // that the second set none.
        error.clear();
        EXPECT_FALSE(DecodePlayerData(bytes, error).has_value());
        EXPECT_EQ(error, "the bytes are not a CBOR record: a key that is not UTF-8");
    }
}

// Bytes made to exhaust the decoder: refused before a tree is built, never a crash or a throw.
TEST_F(PlayerDataTest, BytesNestedTooDeepOrAnnouncingMoreThanTheyHoldAreRefused) {
    // Repeats a unit and closes it with a tail, which turns a few header bytes into deep nesting.
    // A million times the two bytes 0xa1 0x60 plus one is 2000001 bytes, over the limit of
    // 1048576. That input is far too deep as well, yet the reason names its size, so the size is
    // checked first. With 300000 repeats it is 600001 bytes, passes that check and is refused for
    // its depth.
    const auto repeat = [](std::vector<std::uint8_t> unit, std::size_t times, std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // The announced counts have to be compared with the bytes at hand before anything is reserved
    // for them: nine bytes can claim 9223372036854775807 elements. The million bytes of nested
    // strings lie just under the size limit, so they must be caught by their structure, at the
    // first chunk that is itself of unknown length.
    const std::vector<Case> cases = {
        {repeat({0x81}, 100000, {0x00}), "the bytes are not a CBOR record: nested deeper than 4 levels"},
        {repeat({0xa1, 0x60}, 300000, {0x00}), "the bytes are not a CBOR record: nested deeper than 4 levels"},
        {repeat({0xa1, 0x60}, 1000000, {0x00}), "the bytes are not a CBOR record: 2000001 bytes, more than 1048576"},
        {{0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
         "the bytes are not a CBOR record: 9223372036854775807 elements announced in 9 bytes"},
        {{0xbb, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
         "the bytes are not a CBOR record: 9223372036854775807 elements announced in 9 bytes"},
        {{0xa1, 0x61, 0x78, 0x7b, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00},
         "the bytes are not a CBOR record: malformed at byte 12"},
        {{0xa1, 0x61, 0x78, 0xd8, 0x20, 0x00}, "the bytes are not a CBOR record: malformed at byte 4"},
        // Strings of unknown length whose chunks are such strings again, a million deep: the decoder
        // would recurse into each, past the end of the stack (found by the fuzz target).
        {repeat({0x5f}, 1000000, {}), "the bytes are not a CBOR record: malformed at byte 2"},
        {repeat({0xa1, 0x61, 0x78, 0x7f}, 1, repeat({0x7f}, 1000000, {})), "the bytes are not a CBOR record: malformed at byte 5"},
        // {"dollarsAmount": 5, "dollarsAmount": 9}: which one would be the record's?
        {{0xa2, 0x6d, 'd', 'o', 'l', 'l', 'a', 'r', 's', 'A', 'm', 'o', 'u', 'n', 't', 0x05,
          0x6d, 'd', 'o', 'l', 'l', 'a', 'r', 's', 'A', 'm', 'o', 'u', 'n', 't', 0x09},
         "the bytes are not a CBOR record: the key 'dollarsAmount' twice in one object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePlayerData(c.bytes, error).has_value());
        EXPECT_EQ(error, c.reason);
    }
    // Chunks one level deep are well formed: {"dollarsAmount": 5, "x": (_ h'00', h'0000')}.
    std::vector<std::uint8_t> chunked = {0xa2, 0x6d, 'd', 'o', 'l', 'l', 'a', 'r', 's', 'A', 'm', 'o', 'u', 'n', 't', 0x05,
                                         0x61, 'x', 0x5f, 0x41, 0x00, 0x42, 0x00, 0x00, 0xff};
    std::string error;
    // The record has no field "x", and its presence doesn't stop the rest from loading.
    const auto loaded = DecodePlayerData(chunked, error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->DollarsAmount(), 5);
}

TEST(SaturatingAmount, AddsAndMultipliesUpToTheLimitsOfAnIntAndNoFurther) {
    constexpr int kTop = 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating it would give a
    // wider type.
    constexpr int kBottom = -2147483647 - 1;
    struct Case {
        int a, b, sum, product;
    };
    // 2147483000 + 700 is 2147483700, 53 past the top, and stays at kTop. The lowest int times -1
    // would be 2147483648, one too many, and also gives kTop. -2000000000 times 2 falls below the
    // range and stops at kBottom, while the sum of the same pair still fits and is exact.
    for (const Case& c : {Case{2, 3, 5, 6}, Case{2147483000, 700, kTop, kTop}, Case{kTop, 1, kTop, kTop},
                          Case{kBottom, -1, kBottom, kTop}, Case{-5, 3, -2, -15}, Case{-2000000000, 2, -1999999998, kBottom}}) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingProduct(c.a, c.b), c.product) << c.a << " x " << c.b;
    }
}

TEST(Base64, EncodesTheStandardAlphabetAndRefusesWhatIsNotCanonical) {
    // The plain texts run from zero to four bytes, so each padding length occurs: two signs for
    // "f", one for "fo", none for "foo". The last pair brings in '+' and '/', the two signs in
    // which the URL variant of Base64 differs.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"\xfb\xff", "+/8="}};
    for (const auto& [plain, encoded] : cases) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Corvane::EncodeBase64(bytes), encoded);
        // Compares an optional with a vector, which holds only if there is a value. Empty input
        // must therefore decode to an empty list and not count as a failure.
        EXPECT_EQ(Corvane::DecodeBase64(encoded), bytes);
    }
    // Wrong lengths, a sign outside the alphabet, and padding followed by more data are refused
    // outright, with no attempt to decode the part before the fault.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Z=g=", "not base64 at all"})
        EXPECT_FALSE(Corvane::DecodeBase64(bad).has_value()) << bad;
}

TEST(InteractionEventBus, PublishingIsSynchronousInOrderReentrantAndSafeWithoutListeners) {
    platform::Engine engine;
    platform::Subscriptions held;
    InteractionEventBus::Publish(InteractionEventType::RankUp);  // nobody listens
    std::vector<std::string> log;
    // The listeners compare the address they receive with this object's, which shows that the bus
    // passes on the publisher's own pointer and makes no copy.
    const ZoneOpenEventData zone(ZoneType::Yard);
    held += InteractionEventBus::Subscribe(InteractionEventType::ZoneUnlock, [&](const IEventData* e) {
        log.push_back(e == &zone ? "first:same" : "first:other");
        // A publish from inside a listener runs to its end before the outer one goes on. That puts
        // "sale" between the two entries of the first listener, and the second ZoneUnlock listener
        // comes after them.
        InteractionEventBus::Publish(InteractionEventType::SaleAnything);
        log.push_back("first:after inner");
    });
    held += InteractionEventBus::Subscribe(InteractionEventType::ZoneUnlock,
                                   [&](const IEventData* e) { log.push_back(e == &zone ? "second:same" : "x"); });
    held += InteractionEventBus::Subscribe(InteractionEventType::SaleAnything,
                                   [&](const IEventData*) { log.push_back("sale"); });
    InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &zone);
    EXPECT_EQ(log, (std::vector<std::string>{"first:same", "sale", "first:after inner", "second:same"}));

    const SpawnLootEventData spawn({1, 2, 3}, LootType::Money, 4, true, false, nullptr);
    EXPECT_EQ(spawn.Reward(), 0);
    // held still owns its subscriptions at this point and is destroyed at the end of the test, so
    // letting go of a subscription after a reset has to work too.
    Corvane::Bootstrap::Reset();  // a reload must not reach the old listeners
    log.clear();
    InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &zone);
    EXPECT_TRUE(log.empty());
}
