#include "engine/SettingsRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::mergeSettings;
using engine::SettingsRecord;
using engine::SettingsReset;
using engine::SettingsScope;
using Values = std::map<std::string, int>;

// Progress: the level keys, a video key and the stars of each profile; the rest are choices.
const engine::SettingsRules kRules{.progress = [](std::string_view key) {
    return key.find("Lock") != key.npos || key.starts_with("Reward") ||
           key.find("Stars") != key.npos;
}};

struct Key {
    std::string name;
    std::optional<int> value;  ///< none: removed
    engine::SettingsStamp at;
};

SettingsRecord record(const std::vector<Key>& keys, const std::vector<SettingsReset>& resets = {}) {
    SettingsRecord r;
    for (const Key& k : keys) {
        if (k.value) r.values[k.name] = *k.value;
        r.changed[k.name] = k.at;
    }
    r.resets = resets;
    return r;
}

SettingsReset forgetting(SettingsScope scope, engine::SettingsStamp at) {
    return {std::move(scope), at};
}

// Two copies written apart (two tabs), merged: the rule of each kind of key, the resets either
// copy made, and a tie. Every row is checked both ways round, and merging the result again with
// either copy changes nothing, so it does not matter which tab saves first or how often.
TEST(SettingsRecordTest, TwoCopiesMergeKeyByKey) {
    const SettingsScope profile3{"P3.", false, true};
    const struct {
        const char* what;
        SettingsRecord a, b;
        Values merged;
    } cases[] = {
        {"a level opened in either copy stays open",
         record({{"Level2Lock", 1, 10}}),
         record({{"Level3Lock", 1, 20}}),
         {{"Level2Lock", 1}, {"Level3Lock", 1}}},
        {"progress keeps the larger value, however old",
         record({{"P1.Stars", 3, 10}}),
         record({{"P1.Stars", 1, 20}}),
         {{"P1.Stars", 3}}},
        {"a choice takes its newest change",
         record({{"MusicOff", 1, 10}}),
         record({{"MusicOff", 0, 20}}),
         {{"MusicOff", 0}}},
        {"a newer removal of a choice wins",
         record({{"Language", 5, 10}}),
         record({{"Language", std::nullopt, 20}}),
         {}},
        {"a choice set after its removal stays",
         record({{"Language", std::nullopt, 10}}),
         record({{"Language", 5, 20}}),
         {{"Language", 5}}},
        {"progress removed after the other copy wrote it is gone",
         record({{"Level2Lock", 1, 10}}),
         record({{"Level2Lock", std::nullopt, 20}}),
         {}},
        {"progress written after the other copy removed it stays",
         record({{"Level2Lock", 1, 30}}),
         record({{"Level2Lock", std::nullopt, 20}}),
         {{"Level2Lock", 1}}},
        {"Start again wins over the older progress of the other copy, not its choices",
         record({{"Level2Lock", 1, 10}, {"RewardLevel3", 1, 15}, {"MusicOff", 1, 12}}),
         record({}, {forgetting(SettingsScope::progress(), 20)}),
         {{"MusicOff", 1}}},
        {"progress won after Start again stays",
         record({{"Level2Lock", 1, 10}, {"Level4Lock", 1, 30}}),
         record({}, {forgetting(SettingsScope::progress(), 20)}),
         {{"Level4Lock", 1}}},
        {"forgetting everything takes the choices too",
         record({{"MusicOff", 1, 10}, {"Level2Lock", 1, 11}}),
         record({{"Language", 2, 30}}, {forgetting(SettingsScope::everything(), 20)}),
         {{"Language", 2}}},
        {"a removed profile stays removed, even where it was written later",
         record({{"P3.Stars", 2, 30}, {"P3.Name", 7, 31}, {"P1.Stars", 1, 5}}),
         record({}, {forgetting(profile3, 20)}),
         {{"P1.Stars", 1}}},
        {"a tie goes the same way from both sides",
         record({{"MusicOff", 1, 10}}),
         record({{"MusicOff", 0, 10}}),
         {{"MusicOff", 1}}},
        {"resets of both copies all count",
         record({{"P3.Stars", 1, 40}, {"Level2Lock", 1, 15}},
                {forgetting(SettingsScope::progress(), 20)}),
         record({{"Level3Lock", 1, 10}, {"MusicOff", 1, 25}}, {forgetting(profile3, 30)}),
         {{"MusicOff", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsRecord ab = mergeSettings(c.a, c.b, kRules);
        EXPECT_EQ(ab.values, c.merged);
        EXPECT_EQ(mergeSettings(c.b, c.a, kRules), ab);
        EXPECT_EQ(mergeSettings(ab, c.a, kRules), ab);
        EXPECT_EQ(mergeSettings(c.b, ab, kRules), ab);
    }
}

// A reset replaces an older one of the same scope, so the record does not grow with every
// "Start again"; the older reset's moment never wins back.
TEST(SettingsRecordTest, EachScopeKeepsOnlyItsNewestReset) {
    SettingsRecord r = record({{"Level2Lock", 1, 25}});
    engine::addReset(r, forgetting(SettingsScope::progress(), 20), kRules);
    engine::addReset(r, forgetting(SettingsScope::progress(), 30), kRules);
    engine::addReset(r, forgetting(SettingsScope::progress(), 10), kRules);
    ASSERT_EQ(r.resets.size(), 1u);
    EXPECT_EQ(r.resets[0].at, 30);
    EXPECT_TRUE(r.values.empty());
}

// What the page keeps reads back as it was written, awkward keys and extreme values included;
// the desktop's file of values alone reads as a record whose moments are 0.
TEST(SettingsRecordTest, RecordsAndFilesOfValuesReadBackAsWritten) {
    const SettingsRecord r =
        record({{"Level2Lock", 1, 1767420000123},
                {"quote\"d \\ ключ 🍽", INT_MIN, 2},
                {"", INT_MAX, 3},
                {"Language", std::nullopt, 4}},
               {forgetting({"P3.", false, true}, 5), forgetting(SettingsScope::progress(), 1)});
    const auto back = engine::parseRecord(engine::recordText(r), "kept");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, r);

    const auto flat = engine::parseRecord(engine::valuesText(r), "settings.json");
    ASSERT_TRUE(flat) << flat.error();
    EXPECT_EQ(flat->values, r.values);
    EXPECT_THAT(flat->resets, testing::IsEmpty());
    for (const auto& [key, at] : flat->changed) EXPECT_EQ(at, 0) << key;

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"[1, 2]", "kept is not a JSON object (it is an array)"},
        {R"({"values": {"a": 1}, "changed": {"a": "soon"}})",
         "kept: changed: key \"a\" is not a moment"},
        {R"({"values": {"a": 1}, "resets": [{"prefix": ""}]})",
         "kept: resets: an entry is not {prefix, progress, forever, at}"},
    };
    for (const auto& b : bad) EXPECT_EQ(engine::parseRecord(b.text, "kept").error(), b.error);
}

}  // namespace
