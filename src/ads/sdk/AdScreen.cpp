/*
 * Builds ads as objects in the world and runs at most one full-screen ad at a time as an engine
 * overlay. showFullScreen stores the ad and builds its card; overlayFrame then adds up the time,
 * and advance turns that into the countdown and the reward. A press or a key leads to close, which
 * takes the card down and reports the outcome. Banners stay outside this path: they hang under a
 * container of their own and are handled through the reference addBanner returned.
 */
#include "ads/sdk/AdScreen.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"
#include "engine/World.h"
#include "engine/text/Texts.h"
#include "kit/UiObjects.h"

namespace game::sdk {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// What our ads show: made-up games for small children, nothing to buy, nothing to tap. They
// look like ads, not like the game: plain grey cards and a grey placeholder picture, dark grey
// type, none of the kitchen's colours or characters, and a large "Ad" mark.
struct Content {
    const char* title;
    const char* message;
};
constexpr Content kContents[] = {
    {"Bubble Bath Bears", "A bath-time game for young children."},
    {"Colour the Kitchen", "A colouring book of pots and pans."},
    {"Garden Helpers", "A game about growing vegetables."},
};
constexpr const char* kPicture = "adPicture";

const Color kInk{0.2f, 0.2f, 0.2f, 1.0f};
const Color kMarkInk{1.0f, 1.0f, 1.0f, 1.0f};

// The view is 9 x 6 world units; the sizes follow a 3:2 phone of 720 x 480 points.
Vec2 sizeOf(AdSize size) {
    switch (size) {
        case AdSize::Banner:
            return {4.0f, 0.625f};
        case AdSize::SmartBanner:
            return {9.0f, 0.5f};
        case AdSize::MediumRectangle:
            break;
    }
    return {3.75f, 3.125f};
}

// Pulls the centre in from the view's edge by half the ad's size, so the two edges meet. A 4 x
// 0.625 banner at BottomLeft is centred at x = -4.5 + 2 = -2.5 and y = -3 + 0.3125 = -2.6875.
Vec3 centreOf(AdPosition p, Vec2 s) {
    const float left = -4.5f + s.x / 2, right = 4.5f - s.x / 2;
    const float top = 3.0f - s.y / 2, bottom = -3.0f + s.y / 2;
    switch (p) {
        case AdPosition::Top:
            return {0, top, 0};
        case AdPosition::Bottom:
            return {0, bottom, 0};
        case AdPosition::TopLeft:
            return {left, top, 0};
        case AdPosition::TopRight:
            return {right, top, 0};
        case AdPosition::BottomLeft:
            return {left, bottom, 0};
        case AdPosition::BottomRight:
            return {right, bottom, 0};
        case AdPosition::Center:
            break;
    }
    return {0, 0, 0};
}

using ui::image;
using ui::object;

// An ad's words are in plain letters, not the game's.
void addText(Object& o, const std::string& text, float fontSize, Color colour = kInk) {
    ui::text(o, text, fontSize, colour, engine::Typeface::Plain);
}

// The mark every ad carries, so nobody takes it for part of the game.
void addMark(engine::World& world, const std::string& name, Object& parent, Vec3 at, bool test,
             float scale) {
    // The longer "Test ad" needs the wider card. addBanner repeats these two widths to place what
    // follows the mark, so they have to change together.
    const float width = test ? 1.25f : 0.8f;
    Object& mark = object(world, name, parent, at, {width * scale, 0.45f * scale});
    image(mark, "adMark");
    addText(mark, test ? engine::message("Test ad") : engine::message("Ad"), 0.36f * scale,
            kMarkInk);
}

}  // namespace

AdScreen::AdScreen(engine::Engine& engine, engine::Object& root) : engine_(&engine) {
    banners_ = engine::ObjectRef(&engine.world().create("AdBanners", &root));
    fullScreen_ = engine::ObjectRef(&engine.world().create("AdFullScreen", &root));
}

AdScreen::~AdScreen() {
    shutDown();
}

// Runs twice when the host ends, from its destructor and then from this class's own; shown_ makes
// the second call return at once. Clearing ad_ discards the callbacks uncalled.
void AdScreen::shutDown() {
    if (!shown_) return;
    shown_ = false;
    ad_ = {};
    engine_->hideOverlay(*this);
}

engine::ObjectRef AdScreen::addBanner(AdSize size, AdPosition position, bool test) {
    Object* parent = banners_.get();
    if (parent == nullptr) return {};
    engine::World& world = engine_->world();
    const bool big = size == AdSize::MediumRectangle;
    // Only the counter of the chosen kind goes up, and neither ever goes down, so a removed
    // banner's name is not used again.
    const std::string name = big ? "AdBigBanner" + std::to_string(++bigBannerCount_)
                                 : "AdBanner" + std::to_string(++bannerCount_);
    const Vec2 s = sizeOf(size);
    Object& view = object(world, name, *parent, centreOf(position, s), s);
    // A banner takes no presses: whatever of a level lies below it can still be dragged, and a
    // child's finger on the ad opens nothing.
    image(view, big ? "adRectangle" : "adBanner");
    // The counter has already been raised, so the first banner takes entry 1 % 3 = 1, and each
    // further banner of either kind takes the next entry.
    const Content& c = kContents[(bannerCount_ + bigBannerCount_) % std::size(kContents)];
    if (big) {
        addMark(world, name + "Mark", view, {-s.x / 2 + 0.8f, s.y / 2 - 0.4f, 0}, test, 1.0f);
        image(object(world, name + "Art", view, {0, 0.2f, 0}, {1.5f, 1.2f}), kPicture);
        addText(object(world, name + "Title", view, {0, -0.85f, 0}, {3.4f, 0.45f}), c.title, 0.34f);
        addText(object(world, name + "Text", view, {0, -1.3f, 0}, {3.4f, 0.4f}), c.message, 0.2f);
    } else {
        const float h = s.y;
        // Lays out mark, picture and text from left to right, giving the text whatever width is
        // left. For a 4 x 0.625 banner that is no test, the mark is 0.88 wide, the picture's
        // centre is at -0.67, and the text runs from -0.3575 to 1.9.
        const float markWidth = (test ? 1.25f : 0.8f) * 1.1f;
        addMark(world, name + "Mark", view, {-s.x / 2 + 0.1f + markWidth / 2, 0, 0}, test, 1.1f);
        const float artX = -s.x / 2 + 0.2f + markWidth + h * 0.4f;
        image(object(world, name + "Art", view, {artX, 0, 0}, {h * 0.8f, h * 0.8f}), kPicture);
        const float textLeft = artX + h * 0.5f, textRight = s.x / 2 - 0.1f;
        addText(object(world, name + "Text", view, {(textLeft + textRight) / 2, 0, 0},
                       {textRight - textLeft, h * 0.8f}),
                std::string(c.title) + ": " + c.message, 0.17f);
    }
    return engine::ObjectRef(&view);
}

void AdScreen::setBannerVisible(const engine::ObjectRef& banner, bool visible) {
    if (Object* o = banner.get()) o->setActive(visible);
}

void AdScreen::removeBanner(const engine::ObjectRef& banner) {
    // A reference that no longer leads to an object is ignored, so removing a banner twice does no
    // harm.
    if (Object* o = banner.get()) engine_->world().destroy(*o);
}

bool AdScreen::showFullScreen(FullScreenAd ad) {
    Object* parent = fullScreen_.get();
    // The engine is asked for the overlay last, only when no ad is up and the container exists.
    // Nothing is changed before it agrees, so a refusal leaves a running ad as it was, and the
    // refused ad's callbacks are never called.
    if (shown_ || parent == nullptr || !engine_->showOverlay(*this)) return false;
    shown_ = true;
    ad_ = std::move(ad);
    elapsed_ = 0;
    rewardGiven_ = false;
    engine::World& world = engine_->world();
    // Full-screen ads count separately from banners and start at entry 0; the fourth one shows
    // entry 0 again.
    const Content& c = kContents[contentIndex_++ % std::size(kContents)];
    Object& overlay = object(world, kOverlay, *parent, {0, 0, 0}, {9.0f, 6.0f});
    overlay_ = engine::ObjectRef(&overlay);
    image(overlay, "adBackdrop");
    addMark(world, "AdMark", overlay, {-3.2f, 2.35f, 0}, ad_.test, 1.8f);
    image(object(world, "AdArt", overlay, {0, 0.75f, 0}, {3.0f, 2.4f}), kPicture);
    addText(object(world, "AdTitle", overlay, {0, -1.05f, 0}, {7.0f, 0.7f}), c.title, 0.56f);
    addText(object(world, "AdMessage", overlay, {0, -1.7f, 0}, {7.0f, 0.5f}), c.message, 0.32f);
    // Cleared first, so an interstitial does not keep the reference to an earlier video's
    // countdown.
    countdown_ = {};
    if (ad_.rewarded) {
        Object& countdown = object(world, kCountdown, overlay, {0, -2.4f, 0}, {7.0f, 0.5f});
        // Starts empty but gives the object the text that advance() fills in at the end of this
        // method.
        addText(countdown, "", 0.34f);
        countdown_ = engine::ObjectRef(&countdown);
    }
    Object& close = object(world, kClose, overlay, {3.9f, 2.4f, 0}, {0.9f, 0.9f});
    image(close, "adClose");
    ui::button(close, "", "");
    close_ = engine::ObjectRef(&close);
    advance();  // the countdown's first figure
    return true;
}

void AdScreen::overlayPress(engine::Vec2 world) {
    if (!shown_) return;
    if (Object* close = close_.get()) {
        // The button's box is tested here, against the press the overlay received. The call needs
        // this-> because the local variable close hides the method.
        if (auto box = engine::uiBox(*close); box && box->containsXY(world)) return this->close();
    }
    // A press elsewhere is only reported; the ad stays up.
    if (ad_.onClick) ad_.onClick();
}

void AdScreen::overlayFrame(engine::Ticks dt) {
    if (!shown_) return;
    // Unlike the action key below, the back key also closes a video that has not earned its
    // reward; close() then reports it as not completed.
    if (engine_->app().backKeyReleased()) return close();
    // The action key presses the close button, as a child playing with keys or a switch would;
    // a video a grown-up started is not skipped by it before it has earned its reward.
    const bool mayClose = !ad_.rewarded || rewardGiven_;
    if (mayClose && engine_->app().keyPressed(engine::GameKey::Action)) return close();
    elapsed_ += dt;
    advance();
}

void AdScreen::advance() {
    if (!ad_.rewarded) return;
    // Time is compared in whole ticks, and rewardGiven_ is set before the callback, so one ad
    // gives its reward once however many frames follow.
    const engine::Ticks reward = engine::toTicks(ad_.rewardSeconds);
    if (!rewardGiven_ && elapsed_ >= reward) {
        rewardGiven_ = true;
        if (ad_.onReward) ad_.onReward();
    }
    if (Object* countdown = countdown_.get(); countdown != nullptr && countdown->text) {
        // Whole seconds still to go, rounded up: "5" until a full second has passed.
        const auto left =
            (reward - elapsed_ + engine::kTicksPerSecond - 1) / engine::kTicksPerSecond;
        // With a five-second reward the figure is 5 at the start and 4 after exactly one second;
        // once the reward is given, the message replaces it.
        countdown->text->text = rewardGiven_ ? engine::message("Well done! Your reward is ready.")
                                             : engine::message("Your reward comes in %s");
        // The ready message has no %s, so its argument list is emptied; the countdown message gets
        // exactly one argument.
        countdown->text->args.assign(rewardGiven_ ? 0 : 1, std::to_string(left));
    }
}

void AdScreen::close() {
    // Worked out before ad_ is cleared, since it depends on ad_.rewarded. An interstitial always
    // counts as completed, a video only once its reward was given.
    const bool completed = !ad_.rewarded || rewardGiven_;
    // Moved out because ad_ is reset on the next line.
    auto onClosed = std::move(ad_.onClosed);
    ad_ = {};
    shown_ = false;
    if (Object* overlay = overlay_.get()) engine_->world().destroy(*overlay);
    engine_->hideOverlay(*this);
    // Called last, when shown_ is false and the overlay has been handed back, so the callback
    // finds the screen free and may ask for another ad.
    if (onClosed) onClosed(completed);
}

nlohmann::ordered_json AdScreen::describe() const {
    nlohmann::ordered_json onScreen = nlohmann::ordered_json::array();
    // Leaves out hidden banners and those already marked for destruction that are still among the
    // children.
    if (Object* parent = banners_.get())
        for (Object* b : parent->children())
            if (b->activeSelf() && !b->destroyPending()) onScreen.push_back(b->name());
    // Stays null in the dump when no full-screen ad is up.
    nlohmann::ordered_json full = nullptr;
    if (shown_) {
        full = {{"kind", ad_.rewarded ? "rewarded" : "interstitial"},
                {"network", ad_.network},
                {"unit", ad_.unit},
                {"test", ad_.test},
                {"seconds", engine::jsonFloat(static_cast<float>(engine::toSeconds(elapsed_)))}};
        // Present for videos only, so an interstitial's entry has no such field.
        if (ad_.rewarded) full["rewardEarned"] = rewardGiven_;
        onScreen.push_back(kOverlay);
    }
    return {{"onScreen", std::move(onScreen)}, {"fullScreen", std::move(full)}};
}

}  // namespace game::sdk
