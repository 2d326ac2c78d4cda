#include "levels/Level4/Level4Drag.h"

#include "flow/GameManager.h"
#include "levels/Level4/Level4.h"

namespace game {

namespace {
const engine::Color kCueHidden = engine::Color::black(0.0f);
}

Level4Drag::Level4Drag() : PublicEventDrag(DragStyle{.heldSortingOrder = 60, .heldZ = -2.0f}) {}

bool Level4Drag::qualifies() const {
    if (named("Driver")) {
        const GameManager& gm = GameManager::Instance();
        return gm.D1 || gm.D2;
    }
    return named("NewPipe") || named("Screw1") || named("Screw2") || named("glue");
}

engine::Vec2 Level4Drag::dropTarget() const {
    const GameManager& gm = GameManager::Instance();
    if (named("NewPipe")) return {-0.02f, -0.32f};
    if (named("Screw1") || (named("Driver") && gm.D1)) return {-0.15f, -0.32f};
    if (named("Screw2") || named("Driver")) return {-0.23f, -0.33f};
    return {0.55f, 1.37f};  // the glue's joint
}

std::optional<engine::Vec2> Level4Drag::hintTarget() const {
    const DropBox& box = named("glue") ? kGlueBox : named("Driver") ? kDriverBox : kPipeBox;
    return box.inside(dropTarget());
}

void Level4Drag::pressWork() {
    PublicEventDrag::pressWork();
    if (!named("NewPipe")) setAlpha("Arrow1", 0.0f);
}

void Level4Drag::dragWork() {
    if (named("glue")) return rubGlue();
    const engine::Vec3 at = object().position();
    GameManager& gm = GameManager::Instance();
    if (named("NewPipe") && kPipeBox.contains(at)) {
        stop("watr2");  // the new pipe does not leak
        // The pipe has no tool cue to hide: land it directly.
        land({.local = engine::Vec3{0.12f, -1.57f, 0.0f},
              .sortingOrder = 3,
              .effects = {"task1", "particle3", "task"}},
             &Level4::ScrewCome);
    } else if (named("Screw1") && kPipeBox.contains(at)) {
        place({.local = engine::Vec3{0.18f, -0.87f, 0.0f},
               .sortingOrder = 4,
               .scaleTo = engine::Vec2{0.4f, 0.4f},
               .effects = {"task2", "particle3", "task"}},
              &Level4::ScrewCome2);
    } else if (named("Screw2") && kPipeBox.contains(at)) {
        place({.local = engine::Vec3{-0.16f, -0.8f, 0.0f},
               .sortingOrder = 4,
               .scaleTo = engine::Vec2{0.4f, 0.4f},
               .effects = {"task3", "particle4", "task"}},
              &Level4::ScrewDriver);
    } else if (named("Driver") && gm.D1 && kDriverBox.contains(at)) {
        place({.stopTweens = false,
               .local = engine::Vec3{0.25f, -0.74f, 0.0f},
               .sortingOrder = 5,
               .scaleTo = std::nullopt},
              &Level4::Apply1);
        gm.D1 = false;
    } else if (named("Driver") && gm.D2 && kDriverBox.contains(at)) {
        place({.stopTweens = false,
               .local = engine::Vec3{-0.03f, -0.67f, 0.0f},
               .sortingOrder = 5,
               .scaleTo = std::nullopt},
              &Level4::Apply2);
        gm.D2 = false;
    }
}

void Level4Drag::place(const Landing& landing, void (Level4::*next)()) {
    land(landing);
    setColour("Arrow1", kCueHidden);
    if (Level4* level = findBehaviour<Level4>(Level4::kClassName)) (level->*next)();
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
    // Without a glue layer there is nothing to spread: the level goes on rather than stall.
    if (alpha("glueLayer").value_or(1.0f) < 1.0f) {
        playGuarded("scrub");
        addAlpha("glueLayer", frameStep(kGlueStep));
        return;
    }
    engine::Object& glue = object();
    if (glue.sprite) glue.sprite->sprite = "glue2";  // the squeezed tube
    stop("scrub");
    stop("watr");
    stop("waterDipSound");
    place({.stopTweens = false, .sortingOrder = 10, .scaleTo = std::nullopt}, &Level4::GlueOut);
}

void Level4Drag::releaseWork() {
    PublicEventDrag::releaseWork();  // back to the start, arrow hidden, order restored, tweens
                                     // resumed
    if (!named("NewPipe")) setAlpha("Arrow1", 1.0f);
    if (named("glue")) stop("scrub");
}

}  // namespace game
