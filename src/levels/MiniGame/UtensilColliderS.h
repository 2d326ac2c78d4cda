#pragma once
// The cutlery tray's target area: a utensil that enters it is taken over at once. It stops
// pulsing and reacting, glides into its own slot (the object named after it with "a"), cheers
// and settles at normal size, and the game counts it.

#include <string_view>

#include "kit/LevelBehaviour.h"

namespace game {

class UtensilColliderS : public LevelBehaviour {
    SK_BEHAVIOUR(UtensilColliderS)
public:
    static constexpr std::string_view kArea = "UtensilCollider";

    void onContactBegin(engine::Object& other) override;

    /// Takes `utensil` into its slot when it is one still waiting (tagged "utensil"); true if so.
    bool take(engine::Object& utensil);
    /// True when the utensil's collider overlaps this area's now.
    bool covers(const engine::Object& utensil) const;
};

}  // namespace game
