#pragma once
// Application services: quitting with its notification, opening addresses, reachability,
// orientation, cursor and the back key.

#include <functional>
#include <string>
#include <vector>

#include "engine/PlatformServices.h"

namespace engine {

class Log;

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
    /// Called by the engine at the start of a frame.
    void beginFrame() {
        backKeyThisFrame_ = backKeyPending_;
        backKeyPending_ = false;
    }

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
};

}  // namespace engine
