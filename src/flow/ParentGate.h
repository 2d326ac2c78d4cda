#pragma once
// The parents' gate: a panel over the scene that a grown-up passes and a small child cannot.
// Everything that leaves the game or starts an ad at a child's tap asks it first. It says "Ask a
// grown-up" and a sum in digits that a young reader cannot do at a glance ("What is 7 × 8?"),
// answered on a pad of ten, "GateDigit0" to "GateDigit9". A wrong answer asks a new question;
// the third wrong answer within a minute closes the gate and keeps it shut for a minute, so a
// child mashing the pad gets a few tries a minute, not hundreds. "GateClose", the back key, a
// tap beside the panel, or 20 s without a touch close it and nothing happens. While it shows it
// holds every press (a panel), and the game's own timers go on: it is a panel of the world, not
// an overlay that pauses the game.
//
// The questions come from a stream of random numbers of their own, seeded by the engine's
// launch seed, so the n-th question of a repeatable run is the same whatever the particles or
// the levels drew before it (a replay that taps the answer its dump showed passes the gate
// again), while live play asks new questions at each launch.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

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
    /// The two numbers multiplied lie in this range.
    static constexpr int kLowest = 3;
    static constexpr int kHighest = 9;
    static constexpr double kIdleSeconds = 20.0;
    /// This many wrong answers within kWrongWindowSeconds shut the gate for kShutSeconds.
    static constexpr int kWrongAnswers = 3;
    static constexpr double kWrongWindowSeconds = 60.0;
    static constexpr double kShutSeconds = 60.0;

    /// "What is a × b?"
    struct Question {
        int a = 0;
        int b = 0;
        /// The digits of a × b, as a grown-up taps them (56: 5, then 6).
        std::vector<int> answer() const;
        /// The words shown: "What is 7 × 8?".
        std::string text() const;
        bool operator==(const Question&) const = default;
    };

    /// Shows the gate over the current scene for `purpose`; `passed` runs once, right after the
    /// answer's last digit, and never if the gate closes otherwise. While the gate is shut it
    /// shows that it is, and asks nothing.
    static void ask(engine::Engine& engine, GatePurpose purpose, std::function<void()> passed);
    /// The gate while it shows, or nullptr.
    static ParentGate* shown(engine::Engine& engine);
    /// The gate, shown or hidden; nullptr until it was first asked.
    static ParentGate* made(engine::Engine& engine);
    /// Question number `n` (0 the first) of a run whose launch seed is `seed`.
    static Question question(std::uint64_t seed, int n);

    /// The question on the panel; none (a and b 0) while the gate is shut.
    const Question& current() const { return current_; }
    GatePurpose purpose() const { return purpose_; }
    /// Seconds of game time the gate stays shut; 0 when it asks.
    double shutSeconds() const;

    /// A pad button.
    void Digit(std::int32_t digit);
    /// "GateClose", a tap beside the panel and the back key: the gate goes and nothing happens.
    void Close();

    void onUpdate() override;

    const engine::MethodTable& methods() const override;

private:
    /// Makes the panel's objects on a persistent object of their own, hidden.
    static ParentGate& build(engine::Engine& engine);
    void open(GatePurpose purpose, std::function<void()> passed);
    void newQuestion();
    /// Shows that the gate is shut: no question, no pad.
    void showShut();
    void showProgress();
    void wrongAnswer();
    /// Shows `text` (a message, its placeholders filled by `args`) on the gate's `object`.
    void setText(const char* object, const std::string& text,
                 std::vector<std::string> args = {}) const;
    /// Hides the gate; `why` goes to the log.
    void close(const std::string& why);

    engine::Random questions_;
    Question current_;
    std::vector<int> entered_;
    GatePurpose purpose_ = GatePurpose::StorePage;
    std::function<void()> passed_;
    engine::Ticks lastTouch_ = 0;
    std::deque<engine::Ticks> wrongAt_;  // the wrong answers of the last minute
    engine::Ticks shutUntil_ = 0;
    int scene_ = -1;
};

/// The name of a purpose in the state dump ("store page", "rewarded video", ...).
const char* purposeName(GatePurpose purpose);

}  // namespace game
