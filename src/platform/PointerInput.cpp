/*
 * Feeds one engine pointer from several SDL sources by recording in holder_ who has it. A press is
 * accepted when nobody holds the pointer, and moves and releases count only from the holder, so
 * the engine gets Down, then Moves, then one Up. Every event goes through push(), which remembers
 * its position in last_ for a release that arrives without one. Mouse positions are scaled from
 * window to drawable pixels, finger positions from fractions.
 */
#include "platform/PointerInput.h"

namespace platform {

namespace {
using Type = engine::PointerEvent::Type;

// SDL also reports touches as mouse events under this id; letting them in would count a finger
// twice.
bool fromRealMouse(Uint32 which) {
    return which != SDL_TOUCH_MOUSEID;
}
}  // namespace

engine::Vec2 PointerInput::toDrawable(float x, float y, PixelSize window, PixelSize drawable) {
    // A window without a size would divide by zero, so the point passes unscaled.
    if (window.width <= 0 || window.height <= 0) return {x, y};
    // With an 800 wide window and a 1600 wide drawable, x = 100 becomes 200.
    return {x * static_cast<float>(drawable.width) / static_cast<float>(window.width),
            y * static_cast<float>(drawable.height) / static_cast<float>(window.height)};
}

void PointerInput::push(engine::Pointer& pointer, Type type, engine::Vec2 at) {
    last_ = at;
    pointer.push({type, at});
}

void PointerInput::press(engine::Pointer& pointer, engine::Vec2 at, Holder holder) {
    holder_ = holder;
    push(pointer, Type::Down, at);
}

void PointerInput::cancel(engine::Pointer& pointer) {
    // Calling this with nothing held sends nothing, so several causes in a row give a single Up.
    if (holder_ == Holder::None) return;
    holder_ = Holder::None;
    push(pointer, Type::Up, last_);
}

void PointerInput::handle(const SDL_Event& e, engine::Pointer& pointer, PixelSize window,
                          PixelSize drawable) {
    // Fingers arrive in 0..1 of the window; the drawable is the same area in pixels.
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        return engine::Vec2{f.x * static_cast<float>(drawable.width),
                            f.y * static_cast<float>(drawable.height)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (fromRealMouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT && !held())
                press(pointer,
                      toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                 window, drawable),
                      Holder::Mouse);
            break;
        case SDL_MOUSEMOTION:
            if (fromRealMouse(e.motion.which) && holder_ == Holder::Mouse)
                push(pointer, Type::Move,
                     toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                window, drawable));
            break;
        case SDL_MOUSEBUTTONUP:
            if (fromRealMouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT &&
                holder_ == Holder::Mouse) {
                holder_ = Holder::None;
                push(pointer, Type::Up,
                     toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                window, drawable));
            }
            break;
        case SDL_FINGERDOWN: {
            const engine::Vec2 at = fingerAt(e.tfinger);
            const bool takes = pointer.takesPress(at);
            if (holder_ == Holder::Finger && fingerRests_ && takes)
                cancel(pointer);  // the resting finger lets go, this one takes over
            // Still held here means the mouse, or a finger that keeps its claim: this finger is
            // ignored until it goes down again.
            if (held()) break;
            finger_ = e.tfinger.fingerId;
            fingerRests_ = !takes;
            press(pointer, at, Holder::Finger);
            break;
        }
        case SDL_FINGERMOTION:
            if (holder_ == Holder::Finger && e.tfinger.fingerId == finger_)
                push(pointer, Type::Move, fingerAt(e.tfinger));
            break;
        case SDL_FINGERUP:
            // A finger that lost the pointer no longer matches finger_, so its lifting does not
            // release the new holder's drag.
            if (holder_ == Holder::Finger && e.tfinger.fingerId == finger_) {
                holder_ = Holder::None;
                push(pointer, Type::Up, fingerAt(e.tfinger));
            }
            break;
        case SDL_WINDOWEVENT:
            // Only a mouse drag ends when the cursor leaves; losing focus below ends a finger's
            // too.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && holder_ == Holder::Mouse)
                cancel(pointer);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel(pointer);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            cancel(pointer);
            break;
        default:
            break;
    }
}

}  // namespace platform
