/*
 * Holds key presses until beginFrame publishes them for one frame, and keeps the quit, address,
 * orientation and cursor state beside what it forwards to the platform.
 */
#include "engine/Application.h"

#include <algorithm>
#include <ctime>

#include "engine/Log.h"

namespace engine {

void Application::quit() {
    // The flag is set before the callbacks run, so a callback that calls quit() returns here
    // instead of recursing.
    if (quitRequested_) return;
    quitRequested_ = true;
    for (auto& callback : quitting_) callback();
}

bool Application::openUrl(const std::string& url) {
    // Only web addresses leave the game; a scene typo or a hostile value never reaches a shell.
    if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'`$\\") != std::string::npos) {
        log_->write("refused to open address: " + url);
        return false;
    }
    openedUrls_.push_back(url);
    return platform_->openUrl(url);
}

bool Application::keyPressed(GameKey key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

void Application::beginFrame() {
    backKeyThisFrame_ = backKeyPending_;
    backKeyPending_ = false;
    keysThisFrame_.swap(keysPending_);
    // The swap leaves last frame's keys in pending, so without this they would come round again.
    keysPending_.clear();
    if (!keysThisFrame_.empty() && keysHeard_) keysHeard_();
}

int Application::localDate() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return 0;
    // tm_year counts from 1900 and tm_mon from 0: 127, 0 and 5 give 20270000 + 100 + 5 = 20270105.
    return (local->tm_year + 1900) * 10000 + (local->tm_mon + 1) * 100 + local->tm_mday;
}

void Application::setOrientation(ScreenOrientation o) {
    if (o == orientation_) return;
    orientation_ = o;
    platform_->setOrientation(o);
}

void Application::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    platform_->setCursorVisible(visible);
}

}  // namespace engine
