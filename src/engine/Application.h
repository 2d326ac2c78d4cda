#pragma once
// Application services: quitting with its notification, opening addresses, reachability,
// orientation, cursor, the back key and the keys that play without a finger.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/PlatformServices.h"

namespace engine {

class Log;

/// The keys that play the game without a finger, whatever sends them: the action key (Space,
/// Enter, a gamepad's A or a switch that sends one of them) and the four directions (the arrow
/// keys, a gamepad's pad or stick).
enum class GameKey : std::uint8_t { Action, Left, Right, Up, Down };

class Application {
public:
    Application(PlatformServices& platform, Log& log) : platform_(&platform), log_(&log) {}

    void setPlatform(PlatformServices& platform) { platform_ = &platform; }

    /// Asks the application to end after this frame; the quitting notification runs once.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// Whether quitting ends the game (not in a browser page, which only a browser closes).
    bool canQuit() const { return platform_->canQuit(); }
    /// Adds a callback to the quitting notification.
    void onQuitting(std::function<void()> callback) { quitting_.push_back(std::move(callback)); }

    /// Opens an https address; anything else is refused and logged. True when it was opened.
    bool openUrl(const std::string& url);
    /// Every address handed to the platform to open, oldest first (for the state dump).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    bool internetReachable() const { return platform_->internetReachable(); }

    void setOrientation(ScreenOrientation o);
    ScreenOrientation orientation() const { return orientation_; }
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }

    /// Called by the platform when the player silences the sound (the M key) or lets it sound
    /// again: the game shows it while it holds.
    void setSoundMuted(bool muted) { soundMuted_ = muted; }
    bool soundMuted() const { return soundMuted_; }

    /// True during the frame in which the back key (Escape, Android back) was released.
    bool backKeyReleased() const { return backKeyThisFrame_; }
    /// Called by the platform or the replay: the back key was released (counts next frame).
    void pressBackKey() { backKeyPending_ = true; }
    /// Called by the platform or the replay: a game key went down (counts next frame).
    void pressKey(GameKey key) { keysPending_.push_back(key); }
    /// The game keys that went down for this frame, in the order they came.
    const std::vector<GameKey>& keysPressed() const { return keysThisFrame_; }
    /// True during the frame for which `key` went down.
    bool keyPressed(GameKey key) const;
    /// Called at the start of every frame that has game keys, before anything else of the
    /// frame runs, so that what answers them can be made when they are first used.
    void onKeys(std::function<void()> callback) { keysHeard_ = std::move(callback); }

    /// Today's local date as a number, 20270105 for the 5th of January 2027: the system's
    /// calendar, or the one set (a headless run's --date).
    int today() const { return calendar_ ? calendar_() : localDate(); }
    /// Replaces the system's calendar (tests, headless runs); an empty one restores it.
    void setCalendar(std::function<int()> calendar) { calendar_ = std::move(calendar); }
    /// The system's local date now, as today() writes it.
    static int localDate();

    /// Called by the engine at the start of a frame.
    void beginFrame();

private:
    PlatformServices* platform_;
    Log* log_;
    std::vector<std::function<void()>> quitting_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::Unknown;
    bool cursorVisible_ = true;
    bool soundMuted_ = false;
    bool backKeyPending_ = false;
    bool backKeyThisFrame_ = false;
    std::vector<GameKey> keysPending_;
    std::vector<GameKey> keysThisFrame_;
    std::function<void()> keysHeard_;
    std::function<int()> calendar_;
};

}  // namespace engine
