#pragma once
// The daily screen-time limit that a grown-up sets in the parents' corner: off by default, or
// 10, 20, 30, 45 or 60 minutes of play a day. Only time played counts (not while the game is
// paused or hidden); the seconds are kept in the settings with their day, a new local day starts
// at zero, and a clock set back grants nothing (the latest day seen keeps its count). At the
// limit the child finishes the scene in hand: the next scene asked for (a level's "Next"), or
// two more minutes at most, is the calm "time to rest" scene; the game opens there, launch
// after launch, until the next day or until a grown-up passes its gate.
//
// An engine service; the limit's clock runs as a task of the engine's scheduler once a frame
// while a limit is set, so a game without a limit carries none of it.

#include <array>

#include "engine/Time.h"

namespace engine {
class Engine;
struct SceneEntry;
}  // namespace engine

namespace game {

class ScreenTime {
public:
    // The settings: the limit, and today's count with its day (as 20270105).
    static constexpr const char* kDailyMinutesKey = "DailyMinutes";
    static constexpr const char* kDayKey = "PlayDay";
    static constexpr const char* kSecondsKey = "PlaySeconds";
    /// The limits a grown-up may choose, in minutes; 0 is none.
    static constexpr std::array<int, 5> kLimits = {10, 20, 30, 45, 60};
    /// The longest the scene in hand may run on past the limit.
    static constexpr double kGraceSeconds = 120.0;
    /// How often the count is saved while playing (seconds of play).
    static constexpr int kSaveEvery = 15;

    explicit ScreenTime(engine::Engine& engine);
    ~ScreenTime();
    ScreenTime(const ScreenTime&) = delete;
    ScreenTime& operator=(const ScreenTime&) = delete;

    /// Called once at set-up: the clock runs if a limit is set, and every scene asked for
    /// passes the limit first.
    static ScreenTime& install(engine::Engine& engine);
    /// The service, or null before set-up.
    static ScreenTime* of(engine::Engine& engine);

    /// The grown-up's limit in minutes, 0 for none.
    int dailyMinutes() const;
    /// Called by the parents' corner: stores the limit (0: none) and starts or stops the clock.
    void setDailyMinutes(int minutes);
    /// The next limit of the corner's choices after the one set (off after the last).
    static int nextLimit(int minutes);
    /// Seconds played today so far.
    double playedToday() const { return seconds_; }
    /// True once today's play is over: the game belongs in the rest scene.
    bool resting() const;
    /// Called when a grown-up has passed the rest scene's gate: today's count starts again.
    void playOn();
    /// Called when the settings were forgotten: the limit and the count are read again.
    void reload();
    /// The scene to open in place of `requested`, or null to open it: the rest scene while
    /// the day's play is over (the game's first scene too).
    const engine::SceneEntry* instead(const engine::SceneEntry& requested) const;

private:
    void tick();
    void schedule();
    void newDayIfItIs();
    void save();

    engine::Engine& engine_;
    int day_ = 0;
    double seconds_ = 0.0;
    int savedWhole_ = 0;            // whole seconds last saved
    bool ticking_ = false;          // the clock's task is scheduled
    engine::Ticks lastTick_ = 0;    // game time the clock last counted to
    engine::Ticks graceEnds_ = -1;  // at the limit: when the scene in hand must end; -1 before
};

}  // namespace game
