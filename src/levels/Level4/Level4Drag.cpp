#include "levels/Level4/Level4Drag.h"

#include <array>

#include "engine/Log.h"
#include "flow/GameManager.h"

namespace game {

namespace {
// Where the pipe and the screws drop, and the screwdriver's larger box.
constexpr DropBox kPipeBox{-0.7f, 0.76f, -2.99f, -0.37f};
constexpr DropBox kDriverBox{-0.7f, 1.77f, -2.99f, 0.43f};
// The glue is not dropped but rubbed over the joint, a little more glue layer per frame.
constexpr DropBox kGlueBox{-0.02f, 1.18f, 0.13f, 1.49f};
constexpr engine::Vec2 kJoint{0.55f, 1.37f};
constexpr float kGlueStep = 0.005f;
const char* const kToolCue = "Arrow1";

// A screw sinks to 0.4 of its size; the driver keeps shaking where it stands and keeps its size.
Landing screw(engine::Vec3 place, const char* sound, const char* burst) {
    return {.local = place,
            .sortingOrder = 4,
            .scaleTo = engine::Vec2{0.4f, 0.4f},
            .effects = {sound, burst, "task"},
            .cues = {kToolCue}};
}
Landing driver(engine::Vec3 place) {
    return {.stopTweens = false,
            .local = place,
            .sortingOrder = 5,
            .scaleTo = std::nullopt,
            .cues = {kToolCue}};
}

// In the order the tools come; the new pipe has no tool cue to hide.
const std::array<DropRow<Level4>, 5>& tools() {
    static const std::array<DropRow<Level4>, 5> rows{{
        {"NewPipe",
         {-0.02f, -0.32f},
         kPipeBox,
         {.local = engine::Vec3{0.12f, -1.57f, 0.0f},
          .sortingOrder = 3,
          .effects = {"task1", "particle3", "task"}},
         &Level4::ScrewCome},
        {"Screw1",
         {-0.15f, -0.32f},
         kPipeBox,
         screw({0.18f, -0.87f, 0.0f}, "task2", "particle3"),
         &Level4::ScrewCome2},
        {"Screw2",
         {-0.23f, -0.33f},
         kPipeBox,
         screw({-0.16f, -0.8f, 0.0f}, "task3", "particle4"),
         &Level4::ScrewDriver},
        {"Driver",
         {-0.15f, -0.32f},
         kDriverBox,
         driver({0.25f, -0.74f, 0.0f}),
         &Level4::Apply1,
         &Level4::during<&GameManager::D1>,
         &Level4::end<&GameManager::D1>},
        {"Driver",
         {-0.23f, -0.33f},
         kDriverBox,
         driver({-0.03f, -0.67f, 0.0f}),
         &Level4::Apply2,
         &Level4::during<&GameManager::D2>,
         &Level4::end<&GameManager::D2>},
    }};
    return rows;
}
}  // namespace

Level4Drag::Level4Drag() : RowDrag(tools()) {}

bool Level4Drag::qualifies() const {
    return named("glue") || RowDrag::qualifies();
}

engine::Vec2 Level4Drag::dropTarget() const {
    return named("glue") ? kJoint : RowDrag::dropTarget();
}

std::optional<DropBox> Level4Drag::dropBox() const {
    if (named("glue")) return kGlueBox;
    return RowDrag::dropBox();
}

void Level4Drag::pressWork() {
    RowDrag::pressWork();
    if (!named("NewPipe")) setAlpha(kToolCue, 0.0f);
}

void Level4Drag::dragWork() {
    if (named("glue")) return rubGlue();
    RowDrag::dragWork();
}

void Level4Drag::beforeLanding(const Row& row) {
    if (row.item == "NewPipe") stop("watr2");  // the new pipe does not leak
}

// The glue is spread, not dropped: every frame over the joint adds a little to the glue layer,
// and the first frame that finds it whole seals the leak. The layer keeps the progress between
// holds.
void Level4Drag::rubGlue() {
    if (!kGlueBox.contains(object().position())) {
        stop("scrub");
        return;
    }
    engine().log().write("in req");
    // Without a glue layer there is nothing to spread on, so the glue never seals the leak: the
    // lookup ends the step, as every failed lookup does, and the scene is said to be broken once.
    const std::optional<float> layer = alpha("glueLayer");
    if (!layer) {
        if (!toldNoLayer_)
            engine().log().write("Level4Drag: no \"glueLayer\" to spread the glue on");
        toldNoLayer_ = true;
        return;
    }
    if (*layer < 1.0f) {
        playGuarded("scrub");
        addAlpha("glueLayer", frameStep(kGlueStep));
        return;
    }
    engine::Object& glue = object();
    if (glue.sprite) glue.sprite->sprite = "glue2";  // the squeezed tube
    stop("scrub");
    stop("watr");
    stop("waterDipSound");
    land({.stopTweens = false, .sortingOrder = 10, .scaleTo = std::nullopt, .cues = {kToolCue}},
         &Level4::GlueOut);
}

void Level4Drag::releaseWork() {
    RowDrag::releaseWork();  // back to the start, arrow hidden, order restored, tweens resumed
    if (!named("NewPipe")) setAlpha(kToolCue, 1.0f);
    if (named("glue")) stop("scrub");
}

}  // namespace game
