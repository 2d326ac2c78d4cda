// Pointer dispatch: what a press hits, drags every frame while held, releases, buttons.

#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;

// Both boxes are one unit wide, so A spans x -0.5 to 0.5 and B -0.2 to 0.8. The press at 0.1 lies
// inside both, and the ranking alone decides which one hears it.
TEST(Pointer, PressHitsTheTopmostWorldObject) {
    struct Case {
        int orderA, orderB;
        float zA, zB;
        const char* expected;
    };
    // The rules apply in turn, each breaking the ties of the one before: sorting order, then z,
    // then place in the hierarchy. In the third row B is the later object, so A can only win there
    // through its nearer z of -1.
    const Case cases[] = {
        {5, 1, 0, 0, "A"},  // higher sorting order wins
        {1, 5, 0, 0, "B"},
        {2, 2, -1, 0, "A"},  // same order: nearer z wins
        {2, 2, 0, 0, "B"},   // all equal: later in the hierarchy wins
    };
    for (const Case& c : cases) {
        Journal journal;
        test::TestEngine t;
        auto& a = t.object("A", {0, 0, c.zA});
        auto& b = t.object("B", {0.3f, 0, c.zB});
        a.sprite->sortingOrder = c.orderA;
        b.sprite->sortingOrder = c.orderB;
        // The last argument is a label that the recorder puts before each entry, giving "A:press",
        // so two recorders can share one journal.
        a.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "A");
        b.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "B");
        t.down(0.1f, 0);
        t.frames(1);
        // Exactly one entry means the press did not also go through to the box underneath. It has
        // to be an assert because the next line reads the first element.
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0], std::string(c.expected) + ":press");
    }
}

TEST(Pointer, ObjectsWithoutEnabledColliderOrInactiveAreNotHit) {
    Journal journal;
    test::TestEngine t;
    auto& a = t.object("A");
    a.addBehaviour<test::Recorder>(&journal, Journal{"press"});
    // First half: the object is active and only its collider is off.
    a.collider->enabled = false;
    t.down(0, 0);
    t.frames(1);
    // The first press must be let go before the second one, since a down that comes while another
    // is held is not counted and the inactive case would then pass for the wrong reason.
    t.up(0, 0);
    // The collider is switched back on so that being inactive is the only thing left that can keep
    // the second press away.
    a.collider->enabled = true;
    a.setActive(false);
    t.down(0, 0);
    t.frames(2);
    EXPECT_TRUE(journal.empty());
}

// One entry a frame: the press frame gives no drag, the two still frames give one drag each, the
// moving frame gives the third, and the frame of the up gives the release without a drag. The last
// frame adds nothing.
TEST(Pointer, DragsEveryFrameWhileHeldAndReleasesWherever) {
    Journal journal;
    test::TestEngine t;
    auto& a = t.object("A");
    a.addBehaviour<test::Recorder>(&journal, Journal{"press", "drag", "release"});
    t.down(0, 0);
    t.frames(1);
    t.frames(2);  // no movement: still dragged each frame
    t.move(3, 2);
    t.frames(1);
    t.up(4, 2.5f);  // far away from the object
    t.frames(2);
    EXPECT_EQ(journal, (Journal{"press", "drag", "drag", "drag", "release"}));
}

TEST(Pointer, OnlyTheFirstFingerCounts) {
    Journal journal;
    test::TestEngine t;
    t.object("A", {-2, 0, 0}).addBehaviour<test::Recorder>(&journal, Journal{"press"}, "A");
    t.object("B", {2, 0, 0}).addBehaviour<test::Recorder>(&journal, Journal{"press"}, "B");
    // Both downs are queued before any frame runs, so they are handled in the same frame and only
    // their order tells them apart.
    t.down(-2, 0);
    t.down(2, 0);  // a second finger while the first is down
    t.frames(2);
    EXPECT_EQ(journal, (Journal{"A:press"}));
}

TEST(Pointer, UiComesBeforeTheWorld) {
    Journal journal;
    test::TestEngine t;
    auto& world = t.object("World");
    // An order this high would win against any other world object in the scene, yet it does not
    // count against UI.
    world.sprite->sortingOrder = 1000;
    world.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "world");
    auto& ui = t->world().create("Ui");
    ui.uiRect = engine::UiRect{{2, 1}};
    ui.button = engine::UiButton{};
    ui.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "ui");
    // The point is inside both the unit box of the world object and the 2 by 1 rectangle of the UI
    // object.
    t.down(0.2f, 0.1f);
    t.frames(1);
    EXPECT_EQ(journal, (Journal{"ui:press"}));
}

TEST(Buttons, TapButtonSendsItsMessageOnlyWhenReleasedOverItself) {
    struct Case {
        bool enabled;
        float releaseX;
        bool sent;
    };
    // The tap button reaches from x -0.5 to 0.5: letting go at 0.1 is still over it, at 3.0 it is
    // not. The last case releases in the right place, so only the disabled flag can hold the
    // message back.
    for (Case c : {Case{true, 0.1f, true}, Case{true, 3.0f, false}, Case{false, 0.1f, false}}) {
        Journal journal;
        test::TestEngine t;
        t.object("Level").addBehaviour<test::Recorder>(&journal, Journal{"Ping"});
        // The receiver is moved out from under the pointer, clear of both the press at the origin
        // and the release at x 3.
        t->find("Level")->setPosition({-3, 2, 0});
        auto& tap = t.object("Tap");
        tap.tapButton =
            engine::TapButton{.enabled = c.enabled, .message = "Ping", .target = "Level"};
        t.down(0, 0);
        t.frames(1);
        t.up(c.releaseX, 0);
        t.frames(1);
        EXPECT_EQ(journal.size(), c.sent ? 1u : 0u);
    }
}

// The clips an output is asked to play, by voice.
class HeardClips final : public engine::AudioOutput {
public:
    // Only the voice and the clip are kept; the last two arguments play no part in the comparison.
    void play(std::uint64_t voice, const std::string& clip, bool, float) override {
        heard.emplace_back(voice, clip);
    }
    // Stops and pauses leave no trace, so the list holds nothing but plays, in the order they were
    // asked for.
    void stop(std::uint64_t) override {}
    void setPaused(bool) override {}
    std::vector<std::pair<std::uint64_t, std::string>> heard;
};

// Every button a child or a grown-up taps answers with the game's soft tap sound, on a voice of
// the engine's own; a press that sends nothing is silent.
TEST(Buttons, EveryButtonThatTakesATapGivesTheTapSound) {
    enum class Kind { TapButton, UiButton, Item };
    struct Case {
        const char* what;
        Kind kind;
        bool enabled;
        float releaseX;
        bool sounds;
    };
    // The last row presses and releases a plain object with a collider but no button on it. It
    // stays silent, which shows that the sound belongs to a button taking a tap and not to a hit.
    const Case cases[] = {
        {"a tap button", Kind::TapButton, true, 0.1f, true},
        {"a tap button let go elsewhere", Kind::TapButton, true, 3.0f, false},
        {"a disabled tap button", Kind::TapButton, false, 0.1f, false},
        {"a UI button", Kind::UiButton, true, 0.1f, true},
        {"a UI button not interactable", Kind::UiButton, false, 0.1f, false},
        {"an item", Kind::Item, true, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        HeardClips output;
        t->audio().setOutput(output);
        t->pointer().setTapSound("tap");
        // This recorder has no journal. It stands there as the receiver of "Ping", away from the
        // press.
        t.object("Level", {-3, 2, 0}).addBehaviour<test::Recorder>();
        engine::Object& target =
            c.kind == Kind::UiButton ? t->world().create("Button") : t.object("Target");
        if (c.kind == Kind::TapButton)
            target.tapButton =
                engine::TapButton{.enabled = c.enabled, .message = "Ping", .target = "Level"};
        if (c.kind == Kind::UiButton) {
            target.uiRect = engine::UiRect{{1, 1}};
            target.button =
                engine::UiButton{.interactable = c.enabled, .onClick = {{"Level", "Ping", {}}}};
        }
        t.down(0, 0);
        t.frames(1);
        t.up(c.releaseX, 0);
        t.frames(1);
        using Heard = std::vector<std::pair<std::uint64_t, std::string>>;
        // The whole list is compared, so a second play or a play on another voice fails as well as
        // a missing one.
        const Heard expected = c.sounds ? Heard{{engine::AudioSystem::kOwnVoice, "tap"}} : Heard{};
        EXPECT_EQ(output.heard, expected);
    }
}

// Puts a recorder on "Item" when its method is called.
class RecorderGiver : public engine::Behaviour {
    SK_BEHAVIOUR(RecorderGiver)
public:
    explicit RecorderGiver(Journal* journal) : journal_(journal) {}
    // The item is looked up by name at the time of the call and used without a check, so an object
    // called "Item" must exist before the tap.
    void Give() {
        find("Item")->addBehaviour<test::Recorder>(journal_, Journal{"start", "press", "release"});
    }
    // Ties the message name "Give" to the member function, which is how the tap button's message
    // reaches it. The table is static, built at the first call and shared by all instances, as it
    // holds nothing of a single object.
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("Give", &RecorderGiver::Give)};
        return t;
    }

private:
    // Not owned. The test declares its journal before the engine, so the journal is destroyed
    // after the behaviours that point to it.
    Journal* journal_;
};

TEST(Pointer, BehaviourAddedByATapStartsBeforeAPressInTheSameFrame) {
    Journal journal;
    test::TestEngine t;
    t.object("Level", {-3, 2, 0}).addBehaviour<RecorderGiver>(&journal);
    t.object("Tap").tapButton = engine::TapButton{.message = "Give", .target = "Level"};
    t.object("Item", {2, 0, 0});
    t.down(0, 0);
    t.frames(1);
    // The up completes the tap and sends "Give" before the down that follows it is handled. Events
    // of one frame therefore act in the order they were queued, and the press already finds the
    // new recorder.
    t.up(0, 0);
    t.down(2, 0);  // the same frame: the tap's message adds the recorder, then the item is pressed
    t.frames(1);
    EXPECT_EQ(journal, (Journal{"start", "press"}));
    t.up(2, 0);
    t.frames(2);
    EXPECT_EQ(journal, (Journal{"start", "press", "release"}));  // and it starts only once
}

TEST(Buttons, UiButtonRunsItsClickActionsWithTheirArguments) {
    Journal journal;
    test::TestEngine t;
    t.object("Selection", {-4, -2, 0})
        .addBehaviour<test::Recorder>(&journal, Journal{"Take", "Ping"});
    auto& b = t->world().create("Level2Button");
    b.uiRect = engine::UiRect{{1, 1}};
    // Actions run in list order. The first carries the number 6, which the recorder writes as
    // "Take 6"; the second has an empty argument and leaves just "Ping".
    b.button = engine::UiButton{.onClick = {{"Selection", "Take", 6}, {"Selection", "Ping", {}}}};
    t.down(0, 0);
    t.frames(1);
    t.up(0, 0);
    t.frames(1);
    EXPECT_EQ(journal, (Journal{"Take 6", "Ping"}));
    b.button->interactable = false;  // no longer takes the pointer at all
    t.down(0, 0);
    t.frames(1);
    t.up(0, 0);
    t.frames(1);
    // Still the two entries of the first click: the second one ran no action.
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace

// A scene with a world item and a UI button side by side, and a small panel with one button of
// its own over part of the item; each case presses one point in one state of the panels.
TEST(Panels, AShownPanelHoldsEveryPressBeneathAndBesideIt) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool panelShown = true;
        bool panelEnabled = true;
        bool innerShown = false;
        const char* reached;  // "" for nothing
    };
    // Along x the item spans -1.3 to -0.3 and the panel -0.6 to 0.6, so -0.45 lies in both and
    // -1.0 in the item alone. The panel's own button spans 0.05 to 0.55. The inner panel covers y
    // 1 to 2 and does not touch the outer one, yet while shown it still holds back a press at
    // (0.3, 0).
    const Case cases[] = {
        {"the item, no panel", {-0.45f, 0}, false, true, false, "item"},
        {"the button, no panel", {2.5f, 0}, false, true, false, "button"},
        {"the item under the panel", {-0.45f, 0}, true, true, false, ""},
        {"the item beside the panel", {-1.0f, 0}, true, true, false, ""},
        {"the button beside the panel", {2.5f, 0}, true, true, false, ""},
        {"the panel's own button", {0.3f, 0}, true, true, false, "own"},
        {"the panel switched off", {-1.0f, 0}, true, false, false, "item"},
        {"the outer panel's button under an inner panel", {0.3f, 0}, true, true, true, ""},
        {"the inner panel's button", {0.3f, 1.5f}, true, true, true, "inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        test::TestEngine t;
        t.object("Item", {-0.8f, 0, 0}, true, true)
            .addBehaviour<test::Recorder>(&journal, Journal{"press"}, "item");
        auto ui = [&](const std::string& name, engine::Object* parent, engine::Vec3 at,
                      engine::Vec2 size) -> engine::Object& {
            engine::Object& o = t->world().create(name, parent);
            o.setLocalPosition(at);
            o.uiRect = engine::UiRect{size};
            return o;
        };
        engine::Object& button = ui("Button", nullptr, {2.5f, 0, 0}, {1, 1});
        button.button = engine::UiButton{};
        button.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "button");
        engine::Object& panel = ui("Panel", nullptr, {0, 0, 0}, {1.2f, 1.2f});
        // A panel that is shown but not enabled holds nothing back, unlike the hidden one, which
        // is inactive as an object.
        panel.panel = engine::UiPanel{.enabled = c.panelEnabled};
        panel.setActive(c.panelShown);
        // A child of the panel, which is what lets it be pressed while the panel is up. The panel
        // sits at the origin, so the local position is also the place in the world.
        engine::Object& own = ui("Own", &panel, {0.3f, 0, 0}, {0.5f, 0.5f});
        own.button = engine::UiButton{};
        own.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "own");
        // A root object made after the outer panel, not a child of it. It is panel and button in
        // one, so it can take a press on itself.
        engine::Object& inner = ui("Inner", nullptr, {0, 1.5f, 0}, {1, 1});
        inner.panel = engine::UiPanel{};
        inner.button = engine::UiButton{};
        inner.addBehaviour<test::Recorder>(&journal, Journal{"press"}, "inner");
        inner.setActive(c.innerShown);
        t.down(c.at.x, c.at.y);
        t.frames(1);
        // An empty name stands for no press heard at all, so the expected journal is then empty.
        EXPECT_EQ(journal, *c.reached ? Journal{std::string(c.reached) + ":press"} : Journal{});
    }
}
