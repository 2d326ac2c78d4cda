#include "levels/Level5/Level5Drag.h"

#include <array>

namespace game {

namespace {
// The table, and the one point above it that the hint arrow shows for every item.
constexpr DropBox kTable{-3.08f, 2.47f, -2.06f, -0.4f};
constexpr engine::Vec2 kAboveTheTable{0.13f, -0.09f};

// An item's place on the table, local to "Level5"; `extra` plays between its sound and the burst.
Landing onTable(engine::Vec3 place, const char* sound, int sortingOrder = 6,
                const char* extra = nullptr) {
    Landing l{.parent = std::string(Level5::kClassName),
              .local = place,
              .sortingOrder = sortingOrder,
              .effects = {sound}};
    if (extra != nullptr) l.effects.emplace_back(extra);
    l.effects.insert(l.effects.end(), {"particle1", "task"});
    return l;
}

const std::array<DropRow<Level5>, Level5::kItems>& items() {
    static const std::array<DropRow<Level5>, Level5::kItems> rows{{
        {"item1", kAboveTheTable, kTable, onTable({1.26f, -1.54f, 0.0f}, "task2"),
         &Level5::HandBack, &Level5::itsTurn<1>},
        {"item2", kAboveTheTable, kTable, onTable({-0.9f, -1.6f, 0.0f}, "task3", 6, "Smoke"),
         &Level5::HandBack, &Level5::itsTurn<2>},
        {"item3", kAboveTheTable, kTable, onTable({0.144f, -0.7f, 0.0f}, "task4"),
         &Level5::HandBack, &Level5::itsTurn<3>},
        {"item4", kAboveTheTable, kTable, onTable({1.57f, -0.09f, 0.0f}, "task1"),
         &Level5::HandBack, &Level5::itsTurn<4>},
        {"item5", kAboveTheTable, kTable, onTable({-1.16f, -0.28f, 0.0f}, "task1"),
         &Level5::HandBack, &Level5::itsTurn<5>},
        {"item6", kAboveTheTable, kTable, onTable({2.23f, -0.533f, 0.0f}, "task1", 7),
         &Level5::HandBack, &Level5::itsTurn<6>},
    }};
    return rows;
}
}  // namespace

Level5Drag::Level5Drag() : RowDrag(items()) {}

}  // namespace game
