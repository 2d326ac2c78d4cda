#pragma once
// Turns SDL's mouse and touch events into the engine's single pointer: the left mouse button or
// one finger, in drawable pixels. Whatever takes the pointer away (leaving the window, losing
// focus) still releases it, so nothing stays pressed.
//
// Hands hold a tablet: a thumb resting on the wall must not stop play. The first finger drives
// the pointer, but while it rests on something that takes no press, a finger that goes down on
// something a child can take (an item, a button) takes the pointer over; the resting one is then
// ignored until it lifts. Still one drag at a time.

#include <SDL.h>

#include <optional>

#include "engine/Pointer.h"
#include "engine/Vec3.h"

namespace platform {

/// A size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

class PointerInput {
public:
    /// Called for every SDL event; `window` is the window's size in screen coordinates and
    /// `drawable` its size in pixels (larger on high-density displays).
    void handle(const SDL_Event& event, engine::Pointer& pointer, PixelSize window,
                PixelSize drawable);
    /// Called when the window loses focus or the app is sent away: a held pointer is released.
    void cancel(engine::Pointer& pointer);
    /// True while the mouse button or a finger holds the pointer.
    bool held() const { return holder_ != Holder::None; }

    /// A point in window coordinates as drawable pixels.
    static engine::Vec2 toDrawable(float x, float y, PixelSize window, PixelSize drawable);

private:
    enum class Holder { None, Mouse, Finger };
    void press(engine::Pointer& pointer, engine::Vec2 at, Holder holder);
    void push(engine::Pointer& pointer, engine::PointerEvent::Type type, engine::Vec2 at);

    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    bool fingerRests_ = false;  // the holding finger went down on nothing that takes a press
    engine::Vec2 last_;
};

}  // namespace platform
