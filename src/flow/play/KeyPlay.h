#pragma once
// Playing without dragging, for a child who cannot (a switch user, a child with a gamepad or a
// keyboard): the action key (Space, Enter, a gamepad's A, a switch that sends one of them) plays
// what is next, as a child's finger would (KeyChoices.h says what, MoveFinger how); the arrow
// keys and the pad move the focus ring over the buttons of a choice. With "Easy play" on, a tap
// on the play area (not on a button, a panel, the parents' button or the gate) plays the waiting
// move too. The parents' gate is never passed this way: a grown-up taps its answer.
//
// One behaviour on a persistent object of its own, made when a game key is first pressed or
// when Easy play is on, so that a game played by touch alone carries none of it.

#include <optional>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Time.h"
#include "flow/play/FocusRing.h"
#include "kit/play/MoveFinger.h"

namespace engine {
enum class GameKey : std::uint8_t;
}

namespace game {

class KeyPlay : public engine::Behaviour {
    SK_BEHAVIOUR(KeyPlay)
public:
    static constexpr const char* kObjectName = "KeyPlay";
    /// The parents' corner's switch: 1 when a tap on the play area plays the waiting move.
    static constexpr const char* kEasyPlayKey = "EasyPlay";
    /// What still counts as a tap for Easy play: held no longer, moved no further (world units).
    static constexpr double kTapSeconds = 0.6;
    static constexpr float kTapReach = 0.4f;

    /// Called once at set-up: the first game key makes the player, and Easy play needs it now.
    static void install(engine::Engine& engine);
    /// The player, made when it is not there yet.
    static KeyPlay& ensure(engine::Engine& engine);
    /// The player, or null before a game key or Easy play needed one.
    static KeyPlay* of(engine::Engine& engine);
    static bool easyPlay(const engine::Engine& engine);
    /// Stores the switch; on, the player is made at once.
    static void setEasyPlay(engine::Engine& engine, bool on);

    void onUpdate() override;
    /// Plays what is next, as the action key does; false when nothing waits for a press.
    bool playNext();
    /// The button the focus ring frames, or null while the ring is hidden.
    const engine::Object* focused() const;

private:
    void moveFocus(engine::GameKey direction);
    void showFocus();
    void watchTaps();
    bool onPlayArea(const engine::Object* hit) const;

    // Which object the engine's player is on: found by its type, never by the object's name.
    struct Live {
        engine::ObjectRef object;
    };

    MoveFinger finger_;
    FocusRing ring_;
    engine::ObjectId focus_;  // the focused button while its choice stays on screen
    // Easy play: where and when the child's finger went down, while that may still be a tap.
    std::optional<engine::Vec2> tapFrom_;
    engine::Ticks tapAt_ = 0;
};

}  // namespace game
