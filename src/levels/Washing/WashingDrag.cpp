/*
 * Serves every draggable thing of a washing level with one class: the item while dirty and again
 * when clean, the bottle and the sponge. What the object currently is gets worked out afresh by
 * role() from its name, GameManager's Counter and two flags chosen by WashingValues. Each drag
 * step goes to the method for that role, which lands the object once it is inside its box and
 * calls the next step of WashingLevel.
 */
#include "levels/Washing/WashingDrag.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "levels/Washing/WashingLevel.h"

namespace game {

namespace {
using namespace washing;

// With Counter at 2, "dirt" becomes "dirt2"; items and their dirt thus follow the same counter.
std::string numbered(engine::Engine& engine, const char* name) {
    return name + std::to_string(GameManager::Instance(engine).Counter);
}
}  // namespace

WashingDrag::WashingDrag(const WashingValues& values)
    : PublicEventDrag(DragStyle{}), values_(values) {}

// The bottle and the sponge are known by name alone; an item counts only while it carries the
// current number and one of its flags is set. If both flags were set, the sink would come first.
WashingDrag::Role WashingDrag::role() const {
    const std::string& name = object().name();
    if (name == "cleaner") return Role::Bottle;
    if (name == "sponge") return Role::Sponge;
    if (name != numbered(engine(), values_.item)) return Role::None;
    const GameManager& game = GameManager::Instance(engine());
    if (game.*values_.toSink) return Role::DirtyItem;
    if (game.*values_.toRack) return Role::CleanItem;
    return Role::None;
}

std::string WashingDrag::dirt() const {
    return numbered(engine(), "dirt");
}

bool WashingDrag::qualifies() const {
    return role() != Role::None;
}

engine::Vec2 WashingDrag::dropTarget() const {
    return role() == Role::CleanItem ? kRackArrow : kSinkArrow;
}

std::optional<DropBox> WashingDrag::dropBox() const {
    switch (role()) {
        case Role::DirtyItem:
            return values_.sinkBox;
        case Role::Bottle:
            return kBottleBox;
        case Role::Sponge:
            return kScrubBox;
        case Role::CleanItem:
            return kRackBox;
        case Role::None:
            break;
    }
    return std::nullopt;
}

void WashingDrag::pressWork() {
    PublicEventDrag::pressWork();
    // The dirt rides above its item while held; only the landing in the sink lowers it again.
    if (role() == Role::DirtyItem) setSortingOrder(dirt(), kHeldDirtOrder);
}

void WashingDrag::dragWork() {
    switch (role()) {
        case Role::DirtyItem:
            return toSink();
        case Role::Bottle:
            return toItem();
        case Role::Sponge:
            return scrub();
        case Role::CleanItem:
            return toRack();
        case Role::None:
            return;
    }
}

void WashingDrag::releaseWork() {
    PublicEventDrag::releaseWork();
    // The scrubbing effects are started and stopped by drag steps, and none follows once the
    // sponge is let go, so they must be stopped here.
    if (role() != Role::Sponge) return;
    stop("ScrubS");
    stop("bubble");
}

void WashingDrag::toSink() {
    if (!values_.sinkBox.contains(object().position())) return;
    setSortingOrder(dirt(), values_.sinkDirtOrder);
    land({.local = kSinkPlace,
          .sortingOrder = values_.sinkOrder,
          .effects = {values_.sunk.sound, values_.sunk.burst, "task"}},
         &WashingLevel::TapOn);
    // Cleared after TapOn has run, so a value TapOn gave this flag would be lost. From here on
    // role() no longer sees a dirty item.
    GameManager::Instance(engine()).*values_.toSink = false;
}

void WashingDrag::toItem() {
    if (!kBottleBox.contains(object().position())) return;
    land({.local = kBottlePlace, .sortingOrder = values_.bottleOrder},
         &WashingLevel::RotateCleaner);
}

void WashingDrag::scrub() {
    // Leaving the area only silences the effects. Progress is kept in the dirt's own alpha, so
    // scrubbing resumes where it stopped.
    if (!kScrubBox.contains(object().position())) {
        stop("ScrubS");
        stop("bubble");
        return;
    }
    engine().log().write("in req");
    playGuarded("ScrubS");
    playGuarded("bubble");
    const std::optional<float> left = alpha(dirt());
    if (!left) return;
    if (*left > 0.0f) {
        // What the dirt and the water layer lose, both bubbles gain. With a step of 0.25, dirt at
        // 1 reaches 0 after four drag steps, and the fifth finds it clean and lands the sponge.
        const float step = frameStep(values_.scrubStep);
        addAlpha(dirt(), -step);
        addAlpha("Bubble1", step);
        addAlpha("Bubble2", step);
        addAlpha("waterLayer", -step);
        return;
    }
    // Clean: the sponge is let go where it is and flies home.
    land({.sortingOrder = kScrubbedSpongeOrder, .scaleTime = 0.1f}, &WashingLevel::SpongeBack);
    stop("ScrubS");
    stop("bubble");
}

void WashingDrag::toRack() {
    if (!kRackBox.contains(object().position())) return;
    const int n = GameManager::Instance(engine()).Counter;
    // The rack has a place for items 1 and 2 only, at indices 0 and 1; with another number the
    // item isn't landed and its flag stays set.
    if (n < 1 || n > 2) return;
    const RackPlace& place = values_.rack[static_cast<std::size_t>(n - 1)];
    land({.local = place.local,
          .sortingOrder = place.sortingOrder,
          .effects = {place.sound, values_.rackBurst, "task"}},
         &WashingLevel::WashingStart);
    GameManager::Instance(engine()).*values_.toRack = false;
}

// Adds the level's next step to the base class's landing. Without a controller under that name the
// object still lands, but the level doesn't move on.
void WashingDrag::land(const Landing& landing, void (WashingLevel::*next)()) {
    PublicEventDrag::land(landing);
    if (WashingLevel* level = findBehaviour<WashingLevel>(values_.controller)) (level->*next)();
}

}  // namespace game
