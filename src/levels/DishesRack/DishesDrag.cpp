/*
 * Ties each dish to its drop box, its landing and the DishesRack step that follows, and passes
 * these rows to RowDrag. Just before a landing, the dragged dish is hidden and its counterpart
 * shown.
 */
#include "levels/DishesRack/DishesDrag.h"

#include <array>
#include <string>

namespace game {

namespace {
constexpr DropBox kUpperShelf{-4.36f, -0.3f, -0.68f, 2.1f};

Landing dropped(engine::Vec3 snap, const char* sound) {
    return {.local = snap, .sortingOrder = 5, .effects = {sound, "particle1", "task"}};
}

// In the order the dishes are taken; the two upper slots share one box.
const std::array<DropRow<DishesRack>, 4>& dishes() {
    // Built on the first call and kept until the program ends, so the reference given to the base
    // constructor stays valid.
    static const std::array<DropRow<DishesRack>, 4> rows{{
        {"dish4",
         {-3.2f, 1.36f},
         kUpperShelf,
         dropped({-3.4f, 0.97f, 0}, "task2"),
         &DishesRack::MoveDish1},
        {"dish3",
         {-1.5f, 1.4f},
         kUpperShelf,
         dropped({-2.11f, 0.98f, 0}, "task3"),
         &DishesRack::MoveDish2},
        {"dish2",
         {-3.1f, -0.5f},
         {-3.9f, -1.92f, -2.3f, -0.34f},
         dropped({-3.09f, -1.14f, 0}, "task4"),
         &DishesRack::MoveDish3},
        {"dish1",
         {-1.21f, -0.5f},
         {-2.31f, -0.23f, -2.3f, -0.35f},
         dropped({-1.5f, -1.13f, 0}, "task1"),
         &DishesRack::MoveDish4},
    }};
    return rows;
}
}  // namespace

DishesDrag::DishesDrag() : RowDrag(dishes()) {}

void DishesDrag::beforeLanding(const Row& row) {
    if (object().sprite) object().sprite->color = {0, 0, 0, 0};
    // Repeats the last character of the name, "dish4" to "dish44", so a new item's counterpart
    // must be named the same way.
    setAlpha(std::string(row.item) + row.item.back(), 1.0f);
}

}  // namespace game
