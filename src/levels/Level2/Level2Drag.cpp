#include "levels/Level2/Level2Drag.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kit/drag/DropBox.h"
#include "kit/drag/ScaleBtnEffect.h"
#include "levels/Level2/Level2.h"

namespace game {

namespace {
constexpr DropBox kBinBox{1.5f, 3.6f, -1.12f, 1.1f};
}  // namespace

bool Level2Drag::isPiece(const engine::Object& object) {
    static const qualify::Rule rule = qualify::numbered("trash", 1, 9);
    return rule(object);
}

Level2Drag::Level2Drag()
    : PublicEventDrag(
          DragStyle{.qualifies = qualify::tagged("trash"), .releaseQualifies = isPiece}) {}

std::optional<DropBox> Level2Drag::dropBox() const {
    if (!isPiece(object())) return std::nullopt;
    return kBinBox;
}

void Level2Drag::dragWork() {
    engine::Object& piece = object();
    if (!isPiece(piece) || !kBinBox.contains(piece.position())) return;
    engine().log().write("in req");
    // Nothing of the piece reacts to the finger any more; its pulse stays paused where the press
    // left it, and the scale-back below brings it to its own size.
    if (ScaleBtnEffect* pulse = piece.behaviour<ScaleBtnEffect>()) piece.removeBehaviour(*pulse);
    piece.collider.reset();
    land({.stopTweens = false,
          .parent = kBin,
          .local = engine::Vec3{0.13f, 1.54f, 0},
          .sortingOrder = 5,
          .effects = {"task"}});
    if (Level2* level = findBehaviour<Level2>(Level2::kClassName)) level->T1Move(piece);
}

}  // namespace game
