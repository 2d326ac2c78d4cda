// The state dump: its keys, the order of objects and numbers that read back as the same floats.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/StateDump.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

// The object kept across loads is created first yet expected last, so an order taken from creation
// alone would fail the checks below.
TEST(StateDump, ListsObjectsInHierarchyOrderWithOnlyTheirComponents) {
    test::TestEngine t;
    auto& kept = t.object("BgS", {}, false, false);
    kept.addAudio().clip = "BgS";
    t->world().keepAcrossLoads(kept);
    auto& plate = t.object("Plate", {0.1f, -1.3f, 0});
    plate.collider->size = {1.2f, 0.9f, 1.0f};
    plate.collider->centre = {0.0f, 0.25f, 0.0f};
    plate.setLocalScale({2.0f, 2.0f, 1.0f});  // the dump shows the collider as the scene gives it
    plate.sprite->color = {1, 1, 1, 0.25f};
    plate.addBehaviour<test::Recorder>();
    t.object("Dirt", {}, true, false, &plate);
    auto& label = t->world().create("Label");
    label.uiRect = engine::UiRect{};
    label.text = engine::UiText{.text = "Hi"};
    t->settings().setInt("Level2Lock", 1);
    t->log().write("kuch");
    t.frames(1);

    const auto d = engine::dumpState(*t);
    // Keys are gathered by iteration into a vector, so their order counts too. A plain
    // nlohmann::json object sorts its keys and would put "failures" first.
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "scene", "settings", "log",
                                              "logDropped", "failures", "objects"}));
    EXPECT_EQ(d["settings"]["Level2Lock"], 1);
    EXPECT_EQ(d["log"].back(), "kuch");

    const auto& objects = d["objects"];
    // This check is fatal because indexing a const JSON array past its end is undefined, and the
    // lines below read up to index 3.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]["name"], "Plate");
    EXPECT_EQ(objects[1]["name"], "Dirt");
    EXPECT_EQ(objects[1]["parent"], "Plate");
    EXPECT_EQ(objects[2]["name"], "Label");
    EXPECT_EQ(objects[3]["name"], "BgS");  // persistent objects come after the scene's
    EXPECT_TRUE(objects[3]["persistent"].get<bool>());
    EXPECT_TRUE(objects[0]["parent"].is_null());

    const auto& p = objects[0];
    // Text is compared because it shows the digits: 0.1f simply widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(p["position"].dump(), "[0.1,-1.3,0.0]");  // shortest text that reads back the float
    EXPECT_EQ(p["sprite"]["color"].dump(), "[1.0,1.0,1.0,0.25]");
    EXPECT_EQ(p["behaviours"], (nlohmann::json{"Recorder"}));
    // The plate's scale of 2 must not enter here: the size stays 1.2 by 0.9, not 2.4 by 1.8.
    EXPECT_EQ(p["collider"].dump(),
              R"({"enabled":true,"size":[1.2,0.9,1.0],"offset":[0.0,0.25,0.0]})");
    // A component that an object lacks has no key at all, whereas a missing parent is written as
    // null.
    EXPECT_FALSE(p.contains("audio"));
    EXPECT_FALSE(p.contains("ui"));
    EXPECT_FALSE(objects[1].contains("collider"));
    EXPECT_EQ(objects[2]["ui"]["text"], "Hi");
    EXPECT_FALSE(objects[2].contains("sprite"));
    EXPECT_EQ(objects[3]["audio"]["playing"], false);
}

TEST(StateDump, ActiveIsTheObjectsOwnFlagAndActiveInHierarchyCountsItsParents) {
    test::TestEngine t;
    auto& shelf = t.object("Shelf", {}, false, false);
    t.object("Cup", {}, false, false, &shelf);
    // Only the parent is switched off, so the two flags differ on the cup alone.
    shelf.setActive(false);
    const auto d = engine::dumpState(*t);
    const auto& objects = d["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["active"], false);
    EXPECT_EQ(objects[0]["activeInHierarchy"], false);
    EXPECT_EQ(objects[1]["active"], true);  // the cup's own flag is still set
    EXPECT_EQ(objects[1]["activeInHierarchy"], false);
}

TEST(StateDump, FloatsReadBackExactly) {
    for (float f : {0.1f, 1.0f / 3.0f, -1.3f, 1e-7f, 123456.78f, 0.0f}) {
        // The double need not equal the widened float, only narrow back to it: for 0.1f, the
        // double 0.1 passes.
        const double d = engine::jsonFloat(f);
        EXPECT_EQ(static_cast<float>(d), f);
        // The second trip goes through text: print the double, parse it, then narrow it.
        const auto text = nlohmann::json(d).dump();
        EXPECT_EQ(static_cast<float>(std::stod(text)), f) << text;
    }
}

}  // namespace
