/*
 * Takes one board piece from press to placing. Pressing shows the place faintly, each drag step
 * tests the distance, and a piece that is near enough is placed while still held, without waiting
 * for the release; releasing only undoes the press. The pieces work independently except for the
 * count they share through the engine's services, and the piece that brings it to twelve hands
 * over to Level5::Step20.
 */
#include "levels/Level5/s6_Drag1.h"

#include <array>

#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "kit/arrows/HintArrow.h"
#include "kit/drag/DropBox.h"
#include "levels/Level5/Level5.h"

namespace game {

namespace {
const engine::Color kHidden = engine::Color::white(0.0f);

// The success sound of each piece, "K1" to "K12".
constexpr std::array<const char*, 12> kSounds{"task2", "task3", "task4", "task4", "task1", "task2",
                                              "task3", "task4", "task1", "task2", "task3", "task4"};

// Compares whole names, so "K1" is not taken for "K12". Index i belongs to piece i + 1: "K5"
// matches at i = 4 and gets "task1".
const char* soundOf(std::string_view piece) {
    for (std::size_t i = 0; i < kSounds.size(); ++i)
        if (piece == "K" + std::to_string(i + 1)) return kSounds[i];
    return "";
}
}  // namespace

s6_Drag1::s6_Drag1()
    : PrivateEventDrag(DragStyle{.heldSortingOrder = kHeldOrder,
                                 .heldZ = 0.0f,
                                 .hiddenArrow = engine::Color::white(0.0f)}) {}

// The count sits in the engine's services and not in a static variable, so two engines in one
// process don't mix their boards. Callers change it through the returned reference.
int& s6_Drag1::count(engine::Engine& engine) {
    return engine.services().get<Board>().count;
}

void s6_Drag1::onStart() {
    count(engine()) = 0;  // every piece starts together, at the board's start
    pos = object().position();
    sortOrder = object().sprite ? object().sprite->sortingOrder : 0;
}

void s6_Drag1::pressWork() {
    setAlpha(placeName(), 0.3f);
    // Paired with the resume in releaseWork; a tween left running would go on changing the piece
    // while the child holds it.
    engine().tweens().pause(object());
    setSortingOrder(object().name(), kHeldOrder);
    play("click");
    // The place's own coordinates are used as world ones: places sit where the two agree.
    if (const engine::Object* place = engine().find(placeName())) {
        const engine::Vec3 p = place->localPosition();
        downArrow(p.x, p.y + 0.75f);
    }
}

std::optional<engine::Vec2> s6_Drag1::hintTarget() const {
    const engine::Object* place = engine().find(placeName());
    if (place == nullptr) return std::nullopt;
    const engine::Vec3 p = place->position();
    return engine::Vec2{p.x, p.y};
}

// The same box, around the place's world position, that place_sprites tests, so what is reported
// here and what snaps can't drift apart.
std::optional<DropBox> s6_Drag1::dropBox() const {
    const engine::Object* place = engine().find(placeName());
    if (place == nullptr) return std::nullopt;
    return DropBox::around(place->position(), kSnap);
}

void s6_Drag1::dragWork() {
    place_sprites(object().name(), placeName());
}

void s6_Drag1::place_sprites(std::string_view first, std::string_view second) {
    engine::Object* piece = engine().find(first);
    engine::Object* place = engine().find(second);
    if (piece == nullptr || place == nullptr) return;
    // A piece 0.39 to the right of its place and 0.3 below it fits; one 0.41 off on a single axis
    // doesn't, however close it is on the other.
    if (!DropBox::around(place->position(), kSnap).contains(piece->position())) return;
    if (auto* handle = piece->behaviour<s6_Drag1>()) piece->removeBehaviour(*handle);
    setColour(first, kHidden);
    setAlpha(second, 1.0f);
    // Counted before comparing, so the twelfth piece sees 12 and not 11. The reset goes through
    // the reference and happens even when no Level5 is found to take the next step.
    if (int& placed = count(engine()); ++placed == Level5::kPieces) {
        placed = 0;
        if (Level5* level = findBehaviour<Level5>(Level5::kClassName)) level->Step20();
    }
    celebrate(soundOf(object().name()), "particle4");
    engine().world().destroy(*piece);  // the opaque place now shows the piece
    hideArrow(kHidden);
}

// Undoes pressWork: the faint place is hidden again, the tweens go on, and the piece returns to
// the position and sorting order saved in onStart.
void s6_Drag1::releaseWork() {
    setColour(placeName(), kHidden);
    engine().tweens().resume(object());
    putBack(pos, sortOrder);  // also hides the arrow and resumes the tweens once more
}

void s6_Drag1::leftArrow(float pX, float pY) {
    hint::pointLeft(engine(), pX, pY);
}

void s6_Drag1::rightArrow(float pX, float pY) {
    hint::pointRight(engine(), pX, pY);
}

}  // namespace game
