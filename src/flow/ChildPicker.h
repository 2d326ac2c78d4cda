#pragma once
// "Who is playing?" without a word: a card for each child, with their animal, before the menu
// when the device has more than one child (and from the menu's own animal button). A tap on a
// card, or the action key on the framed one, and that child plays: their levels, their ways of
// playing. The child who played last calls from their card.

#include <cstdint>

#include "kit/SceneController.h"

namespace engine {
class Engine;
}

namespace game {

class ChildPicker : public SceneController {
    SK_BEHAVIOUR(ChildPicker)
public:
    /// The cards' names, left to right: "PickChild1", "PickChild2", ...
    static constexpr const char* kCard = "PickChild";
    /// The menu's button that opens the picker, showing the animal of the child playing (its
    /// picture is its child).
    static constexpr const char* kMenuButton = "ChildButton";

    void onStart() override;
    /// A card: the child on it plays now, and the menu opens.
    void Pick(std::int32_t card);

    /// Called by the menu when it starts, and when the children change: with several children,
    /// the button in its corner shows the animal of the one who plays; with one, it is hidden.
    static void showMenuButton(engine::Engine& engine);

    const engine::MethodTable& methods() const override;
};

}  // namespace game
