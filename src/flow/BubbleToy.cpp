/*
 * Keeps a fixed set of bubble objects and reuses them instead of creating new ones. The start
 * makes them and scatters them over the area; each update sways and lifts those afloat and sends a
 * popped one up again when its time has come. A press reaches the toy through the small behaviour
 * on each bubble. The object holds the height, while the record of the same index holds the middle
 * of the sway, its phase and the return time.
 */
#include "flow/BubbleToy.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kit/Particles.h"
#include "kit/Sound.h"

namespace game {

namespace {
// Set apart from the engine's numbers, so the toy never changes what a level draws.
constexpr std::uint64_t kToyStream = 0x5b0bb1e5c0ffee11ULL;
constexpr float kSway = 0.18f;               // world units either side
constexpr float kSwayRate = 1.3f;            // radians a second
constexpr float kDrawnSize = 0.75f;          // the bubble's picture, a little inside its tap box
constexpr double kBackAfter[] = {0.5, 1.2};  // seconds until a popped bubble comes again
}  // namespace

// Names count from 1 and indices from 0: index 0 is "PopBubble1".
engine::Object* BubbleToy::bubble(int i) const {
    return engine().find(std::string(kBubble) + std::to_string(i + 1));
}

void BubbleToy::onStart() {
    random_.reseed(engine().seed() ^ kToyStream);
    // The count can come from scene data, and every later loop indexes bubbles_ with it, so it is
    // held to 0..8 here.
    count = std::clamp(count, 0, static_cast<int>(std::size(bubbles_)));
    for (int i = 0; i < count; ++i) {
        engine::Object& o = engine().world().create(std::string(kBubble) + std::to_string(i + 1));
        o.sprite = engine::SpriteRenderer{
            .sprite = "bubble", .sortingOrder = 20, .size = {kDrawnSize, kDrawnSize}};
        o.collider = engine::BoxCollider{.size = {kTapSize, kTapSize, 1.0f}};
        o.addBehaviour<PopBubble>();
        rise(o, bubbles_[i], true);  // the first ones already on their way up
    }
}

void BubbleToy::rise(engine::Object& o, Bubble& b, bool anywhere) {
    const float half = kTapSize / 2;
    // Leaves room for half a tap box and the full sway: with the default area x falls between 0.38
    // and 3.77, so the box stays inside at either end of the sway.
    b.x = random_.range(areaMin.x + half + kSway, areaMax.x - half - kSway);
    b.phase = random_.range(0.0f, 6.28f);
    b.back = -1;
    const float bottom = areaMin.y + half;
    const float y = anywhere ? random_.range(bottom, areaMax.y - half) : bottom;
    o.setPosition({b.x + kSway * std::sin(b.phase), y, 0.0f});
    if (o.sprite) o.sprite->color = engine::Color::white();
    if (o.collider) o.collider->enabled = true;
}

void BubbleToy::onUpdate() {
    const float dt = engine().time().deltaTime();
    const engine::Ticks now = engine().time().ticks();
    for (int i = 0; i < count; ++i) {
        engine::Object* o = bubble(i);
        if (o == nullptr) continue;
        Bubble& b = bubbles_[i];
        if (b.back >= 0) {
            if (now >= b.back) rise(*o, b, false);
            continue;
        }
        b.phase += kSwayRate * dt;
        const float y = o->position().y + speed * dt;
        // With the default numbers a bubble climbs from -0.9 to 1.425 in about 5.2 seconds, then
        // starts again at the bottom without a wait.
        if (y > areaMax.y - kTapSize / 2) {  // at the top it bursts on its own, quietly
            rise(*o, b, false);
            continue;
        }
        o->setPosition({b.x + kSway * std::sin(b.phase), y, 0.0f});
    }
}

void BubbleToy::pop(engine::Object& o) {
    for (int i = 0; i < count; ++i) {
        // A bubble already waiting to return is skipped, so a repeated press neither sounds again
        // nor delays it.
        if (bubble(i) != &o || bubbles_[i].back >= 0) continue;
        sound::play(engine(), "bubblePop" + std::to_string(random_.range(1, kPopSounds + 1)));
        if (engine::Object* spray = engine().find(kSpray)) {
            // All bubbles share one spray, so it is moved to the popped one before it plays.
            spray->setPosition(o.position());
            particles::play(engine(), kSpray);
        }
        // Hidden and made untouchable rather than destroyed, since bubble() must still find it by
        // name; rise() undoes both.
        if (o.sprite) o.sprite->color = engine::Color::white(0.0f);
        if (o.collider) o.collider->enabled = false;
        const double after =
            random_.range(static_cast<float>(kBackAfter[0]), static_cast<float>(kBackAfter[1]));
        bubbles_[i].back = engine().time().ticks() + engine::toTicks(after);
    }
}

void PopBubble::onPress() {
    if (BubbleToy* toy = engine().findBehaviour<BubbleToy>("BubbleToy")) toy->pop(object());
}

// The area must be wider than kTapSize + 2 * kSway = 1.26 and taller than 0.9, or the lower bounds
// in rise() pass the upper ones.
const engine::FieldTable& BubbleToy::fields() const {
    using engine::field;
    static const engine::FieldTable table{
        field("count", &BubbleToy::count), field("areaMin", &BubbleToy::areaMin),
        field("areaMax", &BubbleToy::areaMax), field("speed", &BubbleToy::speed)};
    return table;
}

}  // namespace game
