#pragma once
// The engine's operating-system services on SDL: opening addresses in the browser, the
// reachability the app was told (--online / --offline), the mouse cursor and the orientation.

#include "engine/PlatformServices.h"

namespace platform {

class SdlPlatformServices final : public engine::PlatformServices {
public:
    explicit SdlPlatformServices(bool online = true) : online_(online) {}

    /// Called by the engine with an https address; true when the system took it.
    bool openUrl(const std::string& url) override;
    bool internetReachable() const override { return online_; }
    /// Shows or hides the cursor now if the video system runs; a window opened later applies it.
    void setCursorVisible(bool visible) override;
    /// A desktop window keeps its shape; the request is remembered for the app.
    void setOrientation(engine::ScreenOrientation orientation) override {
        orientation_ = orientation;
    }

    /// A page cannot close its own tab: only the window of the desktop ends the game.
    bool canQuit() const override {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }

    bool cursorVisible() const { return cursorVisible_; }
    engine::ScreenOrientation orientation() const { return orientation_; }

private:
    bool online_;
    bool cursorVisible_ = true;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Unknown;
};

}  // namespace platform
