/*
 * Gives level code short calls that act on scene objects by name: sounds and bursts, sprite colour
 * and order, tap buttons, tweens and the end of a level. The helpers shown here keep no state of
 * their own; the object is looked up again on each call. Where a sprite, a tap button or a tween
 * target is missing, nothing changes and the result says so with false, null or an empty optional.
 */
#include "kit/LevelBehaviour.h"

#include "engine/Application.h"
#include "engine/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "kit/Celebration.h"
#include "kit/Particles.h"
#include "kit/Pulse.h"
#include "kit/Sound.h"
#include "kit/arrows/HintArrow.h"

namespace game {

namespace {
// The pointer leads into the object's own sprite, so callers use it at once and do not keep it.
engine::SpriteRenderer* spriteOf(engine::Engine& engine, std::string_view name) {
    engine::Object* o = engine.find(name);
    return o != nullptr && o->sprite ? &*o->sprite : nullptr;
}
}  // namespace

// One name is handed to both sound and particles, so a caller need not say which of the two it
// means.
void LevelBehaviour::play(std::string_view name) const {
    sound::play(engine(), name);
    particles::play(engine(), name);
}

void LevelBehaviour::playGuarded(std::string_view name) const {
    sound::playGuarded(engine(), name);
    particles::playGuarded(engine(), name);
}

void LevelBehaviour::stop(std::string_view name) const {
    sound::stop(engine(), name);
    particles::stop(engine(), name);
}

// Both names go through play(), so either may bring sound and particles; "task" is played on top
// at every celebration.
void LevelBehaviour::celebrate(std::string_view sound, std::string_view burst) const {
    play(sound);
    play(burst);
    play("task");
}

void LevelBehaviour::hideArrow(engine::Color hidden) const {
    hint::hide(engine(), hidden);
}

bool LevelBehaviour::setColour(std::string_view name, engine::Color colour) const {
    engine::SpriteRenderer* s = spriteOf(engine(), name);
    if (s == nullptr) return false;
    s->color = colour;
    return true;
}

// Only the alpha carries over: the colour becomes white, so a tint set by setColour is lost. From
// alpha 0.5, a delta of -0.1 gives white at 0.4.
bool LevelBehaviour::addAlpha(std::string_view name, float delta) const {
    engine::SpriteRenderer* s = spriteOf(engine(), name);
    if (s == nullptr) return false;
    s->color = engine::Color::white(s->color.a + delta);
    return true;
}

// Empty means there is no such sprite, which a caller can tell apart from a sprite faded to 0.
std::optional<float> LevelBehaviour::alpha(std::string_view name) const {
    if (const engine::SpriteRenderer* s = spriteOf(engine(), name)) return s->color.a;
    return std::nullopt;
}

// Scales a step given for 1/60 s by the real frame time: at 30 frames a second the factor is 2, so
// 0.05 becomes 0.1.
float LevelBehaviour::frameStep(float perSixtieth) const {
    // The factor first, so that it is exactly 1 at 60 frames a second and the step is the
    // rules' value to the last bit (a product taken the other way round could round).
    constexpr engine::Ticks kSixtieth = engine::kTicksPerSecond / 60;
    const float frames =
        static_cast<float>(engine().time().deltaTicks()) / static_cast<float>(kSixtieth);
    return perSixtieth * frames;
}

bool LevelBehaviour::setSortingOrder(std::string_view name, int order) const {
    engine::SpriteRenderer* s = spriteOf(engine(), name);
    if (s == nullptr) return false;
    s->sortingOrder = order;
    return true;
}

bool LevelBehaviour::setTapButton(std::string_view name, bool enabled) const {
    engine::Object* o = engine().find(name);
    if (o == nullptr || !o->tapButton) return false;
    o->tapButton->enabled = enabled;
    return true;
}

// Returns the object found, so the caller can go on working with it; null means no tween was
// started.
engine::Object* LevelBehaviour::move(std::string_view name, const engine::TweenArgs& args) const {
    engine::Object* o = engine().find(name);
    if (o != nullptr) engine().tweens().move(*o, args);
    return o;
}

engine::Object* LevelBehaviour::rotate(std::string_view name, const engine::TweenArgs& args) const {
    engine::Object* o = engine().find(name);
    if (o != nullptr) engine().tweens().rotate(*o, args);
    return o;
}

engine::Object* LevelBehaviour::scale(std::string_view name, const engine::TweenArgs& args) const {
    engine::Object* o = engine().find(name);
    if (o != nullptr) engine().tweens().scale(*o, args);
    return o;
}

void LevelBehaviour::slideNextIn(float x, float y) const {
    engine::Object* next = engine().find("Next");
    if (next == nullptr) return;
    constexpr float kSlide = 1.0f;
    // Room is left for the button at the pulse's largest size, not its resting size, so the pulse
    // does not push it past the margin. Its depth stays as it was.
    const engine::Vec3 to =
        celebration::restingInside(engine(), *next, {x, y, next->position().z}, pulsePeak());
    engine().tweens().move(*next, {.to = to, .time = kSlide});
    // Taps count from the start of the slide, while the pulse is given the slide's length so that
    // it follows the arrival.
    setTapButton("Next", true);
    pulse(engine(), *next, kSlide);
}

// The level is celebrated and stored even when the scene has no "Next" to slide in.
void LevelBehaviour::slideNextIn(float x, float y, int level) const {
    slideNextIn(x, y);
    celebrateLevelDone(level);
}

void LevelBehaviour::celebrateLevelDone(int level) const {
    celebration::levelDone(engine(), level);
}

void LevelBehaviour::keepLandscape() const {
    engine().app().setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace game
