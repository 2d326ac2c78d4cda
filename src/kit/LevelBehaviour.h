#pragma once
// Base of the level controllers and the drag handles: the handful of things every step of every
// level does, each a one-line call. Objects are looked up by exact name each time; a missing one
// makes the call do nothing (and report false where the caller may want to stop).
//
//   play("task1"); play("particle4"); play("task");      // or celebrate("task1", "particle4")
//   move("Next", {.to = {4.03f, 0.18f, 0}, .time = 1});
//   move("sponge", {.to = {3.1f, -2.39f, 0}, .time = 0.2f, .ease = Ease::EaseOutElastic},
//        &Level1::WashingPaltes);                       // completion on this behaviour's object
//   invoke(&Level1::TapOff, 2.2f);                      // a delayed call, named by the member
//   slideNextIn(4.03f, 0.18f);                          // the level's end: "Next" comes in

#include <optional>
#include <string_view>

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/tween/TweenArgs.h"
#include "kit/arrows/ArrowPointer.h"

namespace game {

class LevelBehaviour : public ArrowPointer {
protected:
    // Sounds and particle systems, by the name of the object that carries them: an audio
    // source, a particle system, or both.
    /// Plain play: from the beginning, restarting one that is playing.
    void play(std::string_view name) const;
    /// Guarded play: only when it is not playing (sounds requested every frame, the music).
    void playGuarded(std::string_view name) const;
    /// Stops it.
    void stop(std::string_view name) const;
    /// The effects that close most steps: `sound`, the particle system `burst`, then "task".
    void celebrate(std::string_view sound, std::string_view burst) const;

    /// Hides the hint arrow: alpha 0 in the class's hiding colour (black or white).
    void hideArrow(engine::Color hidden = engine::Color::black(0.0f)) const;

    /// Sets the named sprite's colour; false when there is no such sprite.
    bool setColour(std::string_view name, engine::Color colour) const;
    /// White with this alpha: how the game shows, hides and fades its sprites.
    bool setAlpha(std::string_view name, float alpha) const {
        return setColour(name, engine::Color::white(alpha));
    }
    /// Adds `delta` to the named sprite's alpha (white, not clamped); false when there is none.
    bool addAlpha(std::string_view name, float delta) const;
    /// The named sprite's alpha, or nothing when there is no such sprite.
    std::optional<float> alpha(std::string_view name) const;
    /// This frame's share of a rate given per frame of the rules (a sixtieth of a second): at 60
    /// frames a second it is `perSixtieth` exactly, at 30 twice that, so rubbing for the same
    /// time does the same at every frame rate.
    float frameStep(float perSixtieth) const;
    /// Sets the named sprite's sorting order; false when there is no such sprite.
    bool setSortingOrder(std::string_view name, int order) const;
    /// Enables or disables the named tap button; false when there is none.
    bool setTapButton(std::string_view name, bool enabled) const;

    /// The first behaviour of type T on the object with that exact name, or nullptr.
    template <class T>
    T* findBehaviour(std::string_view objectName) const {
        return engine().findBehaviour<T>(objectName);
    }

    // Tweens of a named object; the object is returned, nullptr when it was not found. With a
    // completion method, it is called on this behaviour's object when the tween ends.
    engine::Object* move(std::string_view name, const engine::TweenArgs& args) const;
    engine::Object* rotate(std::string_view name, const engine::TweenArgs& args) const;
    engine::Object* scale(std::string_view name, const engine::TweenArgs& args) const;
    template <class Fn>
    engine::Object* move(std::string_view name, engine::TweenArgs args, Fn then) const {
        return move(name, completing(std::move(args), then));
    }
    template <class Fn>
    engine::Object* rotate(std::string_view name, engine::TweenArgs args, Fn then) const {
        return rotate(name, completing(std::move(args), then));
    }
    template <class Fn>
    engine::Object* scale(std::string_view name, engine::TweenArgs args, Fn then) const {
        return scale(name, completing(std::move(args), then));
    }
    /// The tween arguments with `then` as their completion, called on this behaviour's object.
    template <class Fn>
    engine::TweenArgs completing(engine::TweenArgs args, Fn then) const {
        if (const std::string* name = methodName(then)) args.onComplete = *name;
        args.onCompleteTarget = &object();
        return args;
    }

    /// How a scene in the middle of a level ends: the "Next" button slides towards world (x, y)
    /// in 1 s, linear, keeping its depth, and its tap button is enabled; once arrived, it
    /// pulses. It stops short of (x, y) where that would leave it less than
    /// celebration::kMargin inside the screen.
    void slideNextIn(float x, float y) const;
    /// The same for the last scene of level `level`, whose true end is celebrated
    /// (celebrateLevelDone).
    void slideNextIn(float x, float y, int level) const;
    /// Level `level` is done: confetti over the whole scene, a cheer and the star it earned
    /// flying to its place (see Celebration.h).
    void celebrateLevelDone(int level) const;

    /// Forces the landscape-left orientation (the levels, the menu and the selection, every frame).
    void keepLandscape() const;
};

}  // namespace game
