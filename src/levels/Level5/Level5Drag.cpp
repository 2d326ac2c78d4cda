#include "levels/Level5/Level5Drag.h"

#include <array>

#include "flow/GameManager.h"
#include "levels/Level5/Level5.h"

namespace game {

namespace {
struct Entry {
    std::string_view item;
    Level5Drag::Place place;
};
constexpr std::array<Entry, 6> kPlaces{{
    {"item1", {{1.26f, -1.54f, 0.0f}, "task2"}},
    {"item2", {{-0.9f, -1.6f, 0.0f}, "task3", 6, "Smoke"}},
    {"item3", {{0.144f, -0.7f, 0.0f}, "task4"}},
    {"item4", {{1.57f, -0.09f, 0.0f}, "task1"}},
    {"item5", {{-1.16f, -0.28f, 0.0f}, "task1"}},
    {"item6", {{2.23f, -0.533f, 0.0f}, "task1", 7}},
}};
}  // namespace

Level5Drag::Level5Drag() : PublicEventDrag(DragStyle{.heldSortingOrder = 60, .heldZ = -2.0f}) {}

Level5Drag::Place Level5Drag::placeOf(std::string_view item) {
    for (const Entry& e : kPlaces)
        if (e.item == item) return e.place;
    return {};
}

bool Level5Drag::qualifies() const {
    return object().name() == "item" + std::to_string(GameManager::Instance().Counterw);
}

void Level5Drag::dragWork() {
    if (!qualifies() || !kTable.contains(object().position())) return;
    const Place place = placeOf(object().name());
    std::vector<std::string> effects{place.sound};
    if (*place.extra != '\0') effects.emplace_back(place.extra);
    effects.insert(effects.end(), {"particle1", "task"});
    land({.parent = std::string(Level5::kClassName),
          .local = place.local,
          .sortingOrder = place.sortingOrder,
          .effects = std::move(effects)},
         &Level5::HandBack);
}

}  // namespace game
