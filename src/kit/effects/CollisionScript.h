#pragma once
// Cracks that burst: when a crack ("crack1" ... "crack11") enters this object's 2D trigger, the
// crack goes away and the particle systems listed for it puff out where they stand.

#include <span>
#include <string_view>

#include "engine/Behaviour.h"

namespace game {

class CollisionScript : public engine::Behaviour {
    SK_BEHAVIOUR(CollisionScript)
public:
    void onContactBegin2D(engine::Object& other) override;

    /// The particle systems a crack starts, in order; empty for a name that is not a crack.
    static std::span<const std::string_view> particlesOf(std::string_view crack);
};

}  // namespace game
