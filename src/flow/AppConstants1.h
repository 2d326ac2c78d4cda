#pragma once
// The names of the level keys in the settings store. "Level1Lock" is never read or written:
// level 1 has no lock.

#include "engine/Behaviour.h"

namespace game {

class AppConstants1 : public engine::Behaviour {
    SK_BEHAVIOUR(AppConstants1)
public:
    static constexpr const char* Level1Lock = "Level1Lock";
    static constexpr const char* Level2Lock = "Level2Lock";
    static constexpr const char* Level3Lock = "Level3Lock";
    static constexpr const char* Level4Lock = "Level4Lock";
    static constexpr const char* Level5Lock = "Level5Lock";
};

}  // namespace game
