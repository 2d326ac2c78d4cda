#pragma once
// The parents' gate: a panel over the scene that a reader passes and a small child cannot guess.
// Everything that leaves the game or starts an ad at a child's tap asks it first. It says "Ask a
// grown-up" and three digits in words ("seven, two, five") that are to be tapped in that order
// on a pad of ten, "GateDigit0" to "GateDigit9". A wrong digit asks a new question; "GateClose",
// the back key, a tap beside the panel, or 20 s without a touch close it and nothing happens.
// While it shows nothing below it takes a press, and the game's own timers go on: it is a panel
// of the world, not an overlay that pauses the game.
//
// The questions come from a stream of random numbers of their own, seeded by the run's seed, so
// the n-th question of a run is the same whatever the particles or the levels drew before it: a
// replay that taps the digits its dump showed (parentGate.digits) passes the gate again.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace game {

/// What the grown-up is asked to let through, as the state dump names it.
enum class GatePurpose { StorePage, RewardedVideo, ParentsCorner, CrossPromotion, PlayOn };

class ParentGate : public engine::Behaviour {
    SK_BEHAVIOUR(ParentGate)
public:
    static constexpr const char* kObjectName = "ParentGate";
    static constexpr int kDigits = 3;
    static constexpr double kIdleSeconds = 20.0;
    using Question = std::array<int, kDigits>;

    /// Shows the gate over the current scene for `purpose`; `passed` runs once, right after the
    /// last right digit, and never if the gate closes otherwise.
    static void ask(engine::Engine& engine, GatePurpose purpose, std::function<void()> passed);
    /// The gate while it shows, or nullptr.
    static ParentGate* shown(engine::Engine& engine);
    /// Question number `n` (0 the first) of a run started with `seed`.
    static Question question(std::uint64_t seed, int n);

    const Question& digits() const { return digits_; }
    GatePurpose purpose() const { return purpose_; }

    /// A pad button: the next digit, or a new question.
    void Digit(std::int32_t digit);
    /// "GateClose" and a tap beside the panel: the gate goes and nothing happens.
    void Close();

    void onUpdate() override;

    const engine::MethodTable& methods() const override;

private:
    /// Makes the panel's objects on a persistent object of their own, hidden.
    static ParentGate& build(engine::Engine& engine);
    void open(GatePurpose purpose, std::function<void()> passed);
    void newQuestion();
    void showProgress();
    /// Hides the gate; `why` goes to the log.
    void close(const char* why);

    engine::Random questions_;
    Question digits_{};
    int entered_ = 0;
    GatePurpose purpose_ = GatePurpose::StorePage;
    std::function<void()> passed_;
    engine::Ticks lastTouch_ = 0;
    int scene_ = -1;
};

/// The name of a purpose in the state dump ("store page", "rewarded video", ...).
const char* purposeName(GatePurpose purpose);

}  // namespace game
