/*
 * Detects the end of the level by inspecting the bin every frame instead of counting drops.
 * Level2Drag makes a dropped piece a child of the bin and then calls T1Move to animate it, while
 * everyFrame watches the children and uses check to run the ending once.
 */
#include "levels/Level2/Level2.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/Level2/Level2Drag.h"

namespace game {

namespace {
// Also generates the names "trash1" to "trash9", so it must agree with the range in
// Level2Drag::isPiece.
constexpr int kPieces = 9;

// Exactly the nine pieces and nothing else: any other child of the bin would otherwise stand in
// for a piece still lying on the floor.
bool holdsTheNinePieces(const engine::Object& bin) {
    const auto& in = bin.children();
    return in.size() == kPieces && std::all_of(in.begin(), in.end(), [](const engine::Object* o) {
               return Level2Drag::isPiece(*o);
           });
}
}  // namespace

void Level2::onStart() {
    check = false;
    invoke(&Level2::AddDrag1, 0.2f);
}

void Level2::AddDrag1() {
    // The first failure ends the loop: if "trash4" fails, "trash5" to "trash9" get no handle
    // either.
    for (int i = 1; i <= kPieces; ++i)
        if (!makeDraggable<Level2Drag>(engine(), "trash" + std::to_string(i))) return;
}

void Level2::T1Move(engine::Object& piece) {
    // Three full turns (3 x 360), over after 1.3 s, while the sinking below lasts until 3.2 s.
    engine().tweens().rotate(
        piece, {.to = {0, 0, 1080}, .time = 1.0f, .delay = 0.3f, .axes = engine::Axes::Z});
    // The target is relative to the bin, so the piece must already be its child.
    engine().tweens().move(piece, {.to = {0.03f, 0.21f, 0},
                                   .time = 3.0f,
                                   .delay = 0.2f,
                                   .space = engine::Space::Local,
                                   .axes = engine::Axes::XY});
}

void Level2::everyFrame() {
    if (check) return;
    const engine::Object* bin = find(Level2Drag::kBin);
    // Children count from the moment they are attached, so the ending can start while the last
    // piece is still sinking.
    if (bin == nullptr || !holdsTheNinePieces(*bin)) return;
    play("task");
    play("task2");
    play("particle1");
    NextCome();
    check = true;
}

void Level2::NextCome() {
    slideNextIn(3.88f, -2.15f);
}

void Level2::clickNext() {
    leaveSceneTo(engine(), BuildIndex::DishWashing);
}

const engine::MethodTable& Level2::methods() const {
    // T1Move takes the piece, so only Level2Drag calls it, directly.
    static const engine::MethodTable table{SK_METHOD(Level2, AddDrag1), SK_METHOD(Level2, NextCome),
                                           SK_METHOD(Level2, clickNext)};
    return table;
}

const engine::FieldTable& Level2::fields() const {
    static const engine::FieldTable table{engine::field("check", &Level2::check)};
    return table;
}

}  // namespace game
