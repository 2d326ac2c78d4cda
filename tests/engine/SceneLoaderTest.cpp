// Scene files: what they may say, and the message a broken one gives (file, object path, field).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "app/GameSetup.h"
#include "engine/BehaviourRegistry.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/SceneLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;

// Feeds JSON scenes to the scene loader and checks both outcomes: the objects a good scene leaves
// in the engine's world, or the exact text a bad one gives while the world stays empty. Tests on
// the Loader fixture get an engine with the game's data and the Recorder behaviour already set up.
// The plain tests build their own engine and write their own scene list with useScenes(). The
// SceneManager tests go one level up, where scenes are picked from a build list and a requested
// switch waits for the end of the frame.
struct Loader : ::testing::Test {
    test::TestEngine t;
    app::GameData data;
    void SetUp() override {
        ASSERT_TRUE(app::setUpGame(*t, SK_BINARY_DIR "/data", data));
        // Scenes name behaviours by class, so Recorder must be in the registry before a scene
        // using it loads; otherwise the load ends like the "Nobody" case below.
        t->registry().add<test::Recorder>();
    }
    // Returns only the error text, where an empty string means success; whatever was built stays
    // in the engine's world for the test to inspect. The JSON is already parsed, so "kitchen.json"
    // serves as the label in messages, while "Kitchen" is the scene whose sprites are searched.
    std::string load(const json& scene) {
        return engine::SceneLoader(*t).load(scene, "kitchen.json", "Kitchen").error();
    }
};

TEST_F(Loader, BuildsObjectsComponentsAndBehavioursWithFieldsAndReferences) {
    // The references cross on purpose: Tap names Level, which comes later in the list, and Level's
    // Recorder names Tap, which is nested in an earlier tree. Names therefore have to be resolved
    // against the whole scene and not just the objects read so far.
    const json scene = json::parse(R"({
      "camera": {"aspect": 1.5},
      "objects": [
        {"name": "Sink", "tag": "sink", "position": [0, -1, 0], "scale": [-1, 1, 1],
         "sprite": {"sprite": "sink", "sortingOrder": 3, "size": [3, 2], "color": [1, 1, 1, 0.5]},
         "collider": {"size": [2, 1, 1]},
         "children": [{"name": "Tap", "position": [0, 1, 0], "tapButton": {"message": "clickTap", "target": "Level"},
                       "audio": {"clip": "tapSound", "loop": true}}]},
        {"name": "Level", "active": false,
         "behaviours": [{"class": "Recorder", "fields": {"value": 7, "other": "Tap"}}]},
        {"name": "Water", "particles": {"preset": "watr", "playOnAwake": true}},
        {"name": "Steam", "particles": {"preset": "smoke", "sortingOrder": 31}},
        {"name": "Caption", "ui": {"size": [3, 1]}, "text": {"text": "Hello"}, "button": {"onClick": [{"target": "Level", "method": "Take", "arg": 2}]}}
      ]})");
    ASSERT_EQ(load(scene), "");
    engine::Object* sink = t->find("Sink");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->tag(), "sink");
    EXPECT_EQ(sink->sprite->sortingOrder, 3);
    EXPECT_FLOAT_EQ(sink->sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sink->localScale().x, -1.0f);
    engine::Object* tap = t->find("Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->parent(), sink);
    // position() is in world space: Sink's y of -1 plus Tap's local 1 gives 0.
    EXPECT_FLOAT_EQ(tap->position().y, 0.0f);
    EXPECT_TRUE(tap->audio->loop);
    EXPECT_EQ(t->find("Level"), nullptr);  // inactive
    // find() passes over inactive objects but findAll() returns them, so this shows that Level was
    // built, and built once.
    auto all = t->world().findAll("Level");
    ASSERT_EQ(all.size(), 1u);
    auto* rec = all[0]->behaviour<test::Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->value, 7);
    EXPECT_EQ(rec->other.get(), tap);
    EXPECT_EQ(t->find("Caption")->button->onClick[0].argument, 2);
    // A particle system takes its preset's sorting order unless the scene sets one.
    EXPECT_EQ(t->find("Water")->particles()->sortingOrder,
              data.particles->find("watr")->sortingOrder);
    // No frame has run yet, so playOnAwake has to take effect during the load itself.
    EXPECT_TRUE(t->find("Water")->particles()->isPlaying());
    EXPECT_EQ(t->find("Steam")->particles()->sortingOrder, 31);
}

// A message reads file, object path, field, problem. The path joins names with slashes, so B
// inside A is "A/B", and the field is dotted with array positions in brackets, as in
// behaviours[0].fields.value. Cases run one after another in the same engine, so anything a failed
// load left behind would also show up in the cases after it.
TEST_F(Loader, BrokenScenesNameFileObjectAndFieldAndCreateNothing) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // The numeric cases sit just past a limit or would change silently in a careless conversion.
    // 1e39 fits a double but is beyond a float's 3.4e38, 18446744073709551615 fits only an
    // unsigned 64-bit integer, -2147483649 is one below the smallest int, and 4294967296 is 2^32,
    // which would become 0 if cut to 32 bits.
    const Case cases[] = {
        {R"([])", "kitchen.json: expected an object"},
        {R"({"objects": 3})", "kitchen.json: objects: expected an array of objects"},
        {R"({"objects": [{"tag": "x"}]})",
         "kitchen.json: objects[0]: name: every object needs a name"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "kitchen.json: A: colour: unknown field"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "kitchen.json: A: position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "sprite": {"sprite": "nope"}}]}]})",
         "kitchen.json: A/B: sprite.sprite: no sprite named \"nope\" in scene Kitchen"},
        {R"({"objects": [{"name": "A", "sprite": {"sprite": "sink", "color": [1, 1, 1, 2]}}]})",
         "kitchen.json: A: sprite.color: expected [r, g, b, a] in 0..1"},
        {R"({"objects": [{"name": "A", "audio": {"clip": "moo"}}]})",
         "kitchen.json: A: audio.clip: no sound named \"moo\""},
        {R"({"objects": [{"name": "A", "particles": {"preset": "fog"}}]})",
         "kitchen.json: A: particles.preset: no particle preset named \"fog\""},
        {R"({"objects": [{"name": "A", "button": {}}]})",
         "kitchen.json: A: ui: a button, image, text or slider needs a \"ui\" rectangle"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Nobody"}]}]})",
         "kitchen.json: A: behaviours[0].class: no behaviour class named \"Nobody\""},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Recorder", "fields": {"valu": 1}}]}]})",
         "kitchen.json: A: behaviours[0].fields.valu: class Recorder has no such field"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Recorder", "fields": {"value": 1.5}}]}]})",
         "kitchen.json: A: behaviours[0].fields.value: expected an integer"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Recorder", "fields": {"other": "Ghost"}}]}]})",
         "kitchen.json: A: behaviours[0].fields.other: no object named \"Ghost\" in the scene"},
        {R"({"objects": [{"name": "A", "ui": {"size": [1, 1]}, "button": {"onClick": [{"target": "A"}]}}]})",
         "kitchen.json: A: button.onClick[0].method: a click needs a target and a method"},
        // Entries that are not objects, and unnamed ones, are named by where they sit.
        {R"({"objects": [{"name": "A"}, "B"]})", "kitchen.json: objects[1]: expected an object"},
        {R"({"objects": [{"name": "Wall", "children": [{"name": "Tile"}, 3]}]})",
         "kitchen.json: Wall/children[1]: expected an object"},
        {R"({"objects": [{"name": "Wall", "children": [{"tag": "x"}]}]})",
         "kitchen.json: Wall/children[0]: name: every object needs a name"},
        // Names are echoed with their control bytes escaped, so the message stays one line.
        {R"({"objects": [{"name": "A\u001b[2J\nB", "colour": 1}]})",
         "kitchen.json: A\\x1b[2J\\x0aB: colour: unknown field"},
        // Numbers that JSON holds but the field cannot.
        {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         "kitchen.json: A: position: [1]: number out of range (at most 3.4e38 either way)"},
        {R"({"objects": [{"name": "A", "sprite": {"sprite": "sink", "sortingOrder": 18446744073709551615}}]})",
         "kitchen.json: A: sprite.sortingOrder: integer out of range (-2147483648 to 2147483647)"},
        {R"({"objects": [{"name": "A", "sprite": {"sprite": "sink", "sortingOrder": -2147483649}}]})",
         "kitchen.json: A: sprite.sortingOrder: integer out of range (-2147483648 to 2147483647)"},
        {R"({"camera": {"aspect": -1e300}, "objects": []})",
         "kitchen.json: camera.aspect: number out of range (at most 3.4e38 either way)"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "behaviours": [{"class": "Recorder", "fields": {"value": 4294967296}}]}]}]})",
         "kitchen.json: A/B: behaviours[0].fields.value: integer out of range (-2147483648 to "
         "2147483647)"},
    };
    for (const Case& c : cases) {
        // The whole text is compared, so rewording a loader message means changing it here too.
        // The scene texts must be valid JSON, since json::parse throws on bad syntax before the
        // loader is reached.
        EXPECT_EQ(load(json::parse(c.scene)), c.message);
        EXPECT_EQ(t->world().size(), 0u) << c.scene;
    }
}

TEST_F(Loader, UnreadableFilesAreReportedByName) {
    // The text is 13 characters long, so the parser runs out of input at column 14, as expected
    // below. The temporary stream closes at the end of the statement, which puts the bytes in the
    // file before the loader opens it.
    std::ofstream(t.dir() / "broken.json") << "{\"objects\": [";
    // 1e400 is too large even for a double, so the JSON parser itself refuses it, unlike 1e39
    // above, which parses and is refused by the field. Column 45 is the last digit of the number.
    std::ofstream(t.dir() / "huge.json")
        << R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})";
    std::filesystem::create_directory(t.dir() / "folder.json");
    ASSERT_EQ(mkfifo((t.dir() / "pipe.json").c_str(), 0600), 0);  // opening it would wait forever
    // absent.json is deliberately never created.
    const std::pair<const char*, const char*> cases[] = {
        {"broken.json", ":1:14: not valid JSON (syntax error while parsing value"},
        {"huge.json", ":1:45: not valid JSON (number overflow parsing '1e400')"},
        {"folder.json", ": cannot be read (it is a directory)"},
        {"pipe.json", ": cannot be read (it is a pipe)"},
        {"absent.json", ": cannot be read (no such file)"},
    };
    for (const auto& [name, problem] : cases) {
        const std::string error = engine::SceneLoader(*t).loadFile(t.dir() / name, "X").error();
        // rfind with position 0 is a "starts with" test: the path and the start of the problem are
        // fixed, while the rest of the parser's own wording may vary.
        EXPECT_EQ(error.rfind((t.dir() / name).string() + problem, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Scene data is ours, but a sprite name is joined to the data folder: one that would lead out of
// it is a data error even when the file it names exists.
TEST(SpriteNames, ThoseLeadingOutOfTheDataFolderAreRefusedWithObjectAndField) {
    test::TestEngine t;
    // This comes first because the engine's data then lives in the "game" folder below, where the
    // test adds its sprites.
    ASSERT_EQ(t.useScenes({{0, "Kitchen", R"({"objects": []})"}}), "");
    const auto game = t.dir() / "game";
    std::filesystem::create_directories(game / "sprites" / "common");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    std::ofstream(game / "sprites" / "common" / "sink.svg") << svg;
    // Three steps up from game/sprites/common is t.dir(), so "../../../secret" with .svg added
    // names exactly this file.
    std::ofstream(t.dir() / "secret.svg") << svg;  // outside, reachable through ".."
    const std::string outside = (t.dir() / "secret").string();
    // "../common/sink" comes back to a sprite that exists inside the folder and is refused all the
    // same. The absolute path matters because joining one to a folder with std::filesystem drops
    // the folder, and "sink\.." covers the backslash as a separator.
    const struct {
        std::string name;
        const char* field;
    } cases[] = {
        {"../../../secret", "sprite"}, {"../common/sink", "sprite"},
        {outside, "sprite"},           {"..", "sprite"},
        {"sink\\..", "sprite"},        {"../../../secret", "image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The image variant needs the empty "ui" object: without it the loader would complain
        // about the missing rectangle instead of the sprite name.
        const json object =
            std::string(c.field) == "sprite"
                ? json{{"name", "Tap"}, {"sprite", {{"sprite", c.name}}}}
                : json{{"name", "Tap"}, {"ui", json::object()}, {"image", {{"sprite", c.name}}}};
        // The extra brace level makes "objects" an array holding one object. nlohmann::json reads
        // a list made up only of pairs with a string first as an object, so with one level fewer
        // "objects" would not be an array.
        const json scene = {{"objects", {{{"name", "Wall"}, {"children", {object}}}}}};
        const auto result = engine::SceneLoader(*t).load(scene, "kitchen.json", "Kitchen");
        EXPECT_EQ(result.error(), "kitchen.json: Wall/Tap: " + std::string(c.field) +
                                      ".sprite: sprite name \"" + engine::printable(c.name) +
                                      "\" leads out of the data folder");
        EXPECT_TRUE(t->assets().spriteFile("Kitchen", c.name).empty()) << "nor drawn at run time";
    }
    // A plain name loads from the same folder, so the refusals above come from the names and not
    // from a badly prepared data folder.
    const json inside = {{"objects", {{{"name", "Sink"}, {"sprite", {{"sprite", "sink"}}}}}}};
    EXPECT_TRUE(engine::SceneLoader(*t).load(inside, "kitchen.json", "Kitchen"));
}

// A scene `depth` objects deep, each the only child of the one before.
std::string nested(std::size_t depth) {
    // The first loop opens the levels and the second closes them: depth 2 gives {"objects":
    // [{"name": "n", "children": [{"name": "n", "children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (std::size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(Loader, NestingIsLimitedAndDeeperScenesAreRefusedWithoutExhaustingTheStack) {
    // The limit also appears as text in the message checked below, so both have to change along
    // with the loader's own.
    constexpr std::size_t kMostLevels = 64;  // how deep a scene's objects may nest
    ASSERT_EQ(load(json::parse(nested(kMostLevels))), "");
    EXPECT_EQ(t->world().size(), kMostLevels);
    // A successful load leaves its 64 objects in place; clearing them lets the size check in the
    // loop speak for the refused scenes alone.
    t->world().clearScene();
    // 65 is the first depth past the limit. 100000 is for the stack: code that went down level by
    // level before checking the depth could run out of it.
    for (std::size_t depth : {kMostLevels + 1, std::size_t{100000}}) {
        const std::string error = load(json::parse(nested(depth)));
        EXPECT_EQ(error.rfind("kitchen.json: n/n/n/", 0), 0u) << error.substr(0, 80);
        // The object that is one level too deep is named by its place, children[0], although it
        // has a name. Only the two ends of the message are checked, as the middle just repeats
        // "n/".
        EXPECT_TRUE(error.ends_with("/n/children[0]: objects nested more than 64 levels deep"))
            << error.substr(error.size() - 80);
        EXPECT_EQ(t->world().size(), 0u);
    }
}

TEST_F(Loader, EveryShippedSceneLoads) {
    for (const auto& entry : t->scenes().entries()) {
        EXPECT_TRUE(t->scenes().loadNow(entry)) << t->scenes().lastError();
        // Running two frames lets each scene's behaviours work before the next scene replaces it,
        // so more than the parsing is tried.
        t.frames(2);
    }
}

TEST(SceneManager, LoadsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    test::TestEngine t;
    app::GameData data;
    ASSERT_TRUE(app::setUpGame(*t, SK_BINARY_DIR "/data", data));
    // The indexes 0 and 3 leave a gap, so entries must be found by the index they carry and not by
    // their place in the list.
    ASSERT_EQ(t.useScenes({{0, "A", R"({"objects": [{"name": "FromA"}]})"},
                           {3, "B", R"({"objects": [{"name": "FromB"}]})"}}),
              "");
    // loadNow() switches at once, whereas load() below only records a request that the end of the
    // frame carries out.
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    auto& music = t->world().create("BgS");
    t->world().keepAcrossLoads(music);
    t->scenes().load(3);
    EXPECT_NE(t->find("FromA"), nullptr);  // not before the end of the frame
    t.frames(1);
    EXPECT_EQ(t->find("FromA"), nullptr);
    EXPECT_NE(t->find("FromB"), nullptr);
    // Comparing addresses shows that the same object survived, not that another one with its name
    // was made.
    EXPECT_EQ(t->find("BgS"), &music);
    EXPECT_EQ(t->scenes().activeName(), "B");
    t->scenes().load("A");
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), 0);
    t->scenes().load(42);  // no such scene: the current one goes on
    t.frames(1);
    EXPECT_NE(t->find("FromA"), nullptr);
    EXPECT_EQ(t->scenes().lastError(), "no scene with build index 42");
    // The flag is about the scene that is running, so a request that finds no scene sets
    // lastError() but leaves the flag alone.
    EXPECT_FALSE(t->scenes().activeSceneBroken());
}

TEST(SceneManager, ABrokenSceneIsNotStartedAndItsReasonIsShown) {
    test::TestEngine t;
    app::GameData data;
    ASSERT_TRUE(app::setUpGame(*t, SK_BINARY_DIR "/data", data));
    // The list is accepted although its scene is bad: a scene's contents are only checked when it
    // is loaded. Plate is valid and comes before Bad, so a loader that built objects as it read
    // would leave it behind.
    ASSERT_EQ(
        t.useScenes({{0, "A", R"({"objects": [{"name": "Plate"}, {"name": "Bad", "scale": 2}]})"}}),
        "");
    const auto dir = t.dir() / "game";
    EXPECT_FALSE(t->scenes().loadNow(*t->scenes().entry(0)));
    const std::string reason =
        (dir / "scenes" / "A.json").string() + ": Bad: scale: expected [x, y, z]";
    EXPECT_EQ(t->scenes().lastError(), reason);
    EXPECT_EQ(t->find("Plate"), nullptr);  // nothing of the broken scene exists
    EXPECT_TRUE(t->scenes().activeSceneBroken());
    EXPECT_EQ(t->log().lines().back(), "scene load failed: " + reason);
    // The world is not empty after a failure here, unlike with the bare loader: the manager puts
    // up objects of its own to show the reason.
    const engine::Object* shown = t->find("SceneLoadErrorText");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->text->text.find(reason), std::string::npos);
    EXPECT_NE(t->find(engine::SceneManager::kFailureObject), nullptr);
}

TEST(SceneManager, BrokenBuildListsAreRejectedWithTheField) {
    test::TestEngine t;
    struct Case {
        const char* text;
        const char* problem;
    };
    // The first case shows that a missing field is reported as one of the wrong type. A repeated
    // index is blamed on the later entry, scenes[1].
    const Case cases[] = {
        {R"({"scenes": [{"index": 0, "name": "A"}]})", "scenes[0].file: expected a string"},
        {R"({"scenes": [{"index": 0, "name": "A", "file": "../../etc/passwd"}]})",
         "scenes[0].file: must be a file name inside the scenes folder"},
        {R"({"scenes": [{"index": 0, "name": "../A", "file": "a"}]})",
         "scenes[0].name: must be a plain name (it names the scene's art folder)"},
        {R"({"scenes": [{"index": 0, "name": "A", "file": "a"}, {"index": 0, "name": "B", "file": "b"}]})",
         "scenes[1].index: build index used twice"},
    };
    for (const Case& c : cases) {
        const auto file = t.dir() / "build.json";
        std::ofstream(file) << c.text;
        EXPECT_EQ(t->scenes().loadBuildList(file).error(), file.string() + ": " + c.problem);
    }
}

}  // namespace
