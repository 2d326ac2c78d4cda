#pragma once
// Everything in which the two washing levels differ, as data: plate washing (level 1) and dish
// washing (level 2) run the same script on these values.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec3.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "kit/drag/DropBox.h"

namespace game {

/// A success effect: a sound and a particle burst (then "task", always).
struct Cheer {
    const char* sound;
    const char* burst;
};

/// Where a clean item stands on the rack, by its number.
struct RackPlace {
    engine::Vec3 local;
    int sortingOrder;
    const char* sound;
};

struct WashingValues {
    // Who is who.
    const char* controller;     ///< the controller's object, named after its class
    const char* item;           ///< item name without its number: "Plate" or "dish"
    bool GameManager::*toSink;  ///< the current item is on its way to the sink
    bool GameManager::*toRack;  ///< the current item is on its way to the rack

    // The controller's script.
    float firstStart;               ///< seconds from the start to the first item
    std::vector<std::string> jets;  ///< the tap's water particle systems
    float waterRuns;                ///< seconds of water after the first tap
    Cheer tapOff;                   ///< when the water stops
    float pouring;                  ///< seconds of soap
    engine::Vec3 bottleHome;        ///< where the bottle flies back to
    Cheer bottleBack;
    engine::Vec3 spongeHome;  ///< where the sponge flies back to
    bool spongeBackCheers;    ///< the sponge's return is celebrated (and logged "gama")
    Cheer spongeBack;
    bool tapCountLogged;                ///< each tap writes the tap count to the log
    bool rinseResetsAtOnce;             ///< the second tap resets the tap count (else TapOffPlate2)
    std::optional<float> rinseBubbles;  ///< bubble alpha set by the second tap; none keeps them
    bool fadeStepsLogged;               ///< the bubble fade writes "Alpja" after every step
    Cheer rinsed;                       ///< when the rinse water stops
    engine::Vec3 nextAt;                ///< where "Next" slides to
    BuildIndex nextScene;               ///< the scene that "Next" leads to

    // The drag handle's drops.
    DropBox sinkBox;
    int sinkOrder;      ///< the item's sorting order in the sink
    int sinkDirtOrder;  ///< its dirt's
    Cheer sunk;
    int bottleOrder;  ///< the bottle's sorting order over the item
    float scrubStep;  ///< alpha rubbed off (and foamed up) per 1/60 s in the sink
    std::array<RackPlace, 2> rack;
    const char* rackBurst;
};

// What both levels share: the drop places and arrow points the child is shown.
namespace washing {
inline constexpr engine::Vec2 kSinkArrow{-0.07f, -1.33f};  ///< over the sink
inline constexpr engine::Vec2 kRackArrow{2.96f, -0.54f};   ///< over the rack
inline constexpr engine::Vec2 kTapArrow{0.9f, 0.78f};      ///< over the tap
inline constexpr engine::Vec3 kSinkPlace{-0.07f, -1.91f, 0.0f};
inline constexpr engine::Vec3 kBottlePlace{1.45f, -1.22f, 0.0f};
inline constexpr DropBox kBottleBox{-1.08f, 2.03f, -2.7f, 0.3f};
inline constexpr DropBox kScrubBox{-1.55f, 1.12f, -2.61f, -0.94f};
inline constexpr DropBox kRackBox{1.91f, 4.3f, -2.2f, 0.47f};
inline constexpr int kHeldDirtOrder = 61;
inline constexpr int kScrubbedSpongeOrder = 9;
}  // namespace washing

}  // namespace game
