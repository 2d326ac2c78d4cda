#pragma once
// Operating-system services the engine needs; the SDL backend implements them, and the null
// implementation serves tests and headless runs.

#include <string>

namespace engine {

enum class ScreenOrientation { Unknown, LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    /// Opens an address in the browser or store; false when nothing could open it.
    virtual bool openUrl(const std::string& url) = 0;
    /// Whether the internet can be reached right now.
    virtual bool internetReachable() const = 0;
    virtual void setCursorVisible(bool visible) = 0;
    virtual void setOrientation(ScreenOrientation orientation) = 0;
    /// Whether the game can end itself: a desktop window can, a browser page cannot.
    virtual bool canQuit() const { return true; }
};

class NullPlatformServices final : public PlatformServices {
public:
    bool openUrl(const std::string&) override { return true; }
    bool internetReachable() const override { return online; }
    void setCursorVisible(bool) override {}
    void setOrientation(ScreenOrientation) override {}
    bool canQuit() const override { return quits; }
    bool online = true;
    bool quits = true;
};

}  // namespace engine
