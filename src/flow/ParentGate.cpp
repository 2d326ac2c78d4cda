/*
 * Puts a multiplication between a child's tap and a callback. ask finds or builds the one
 * persistent gate and opens it, either with a new question or, during a shut period, with a
 * notice. Digit gathers the taps and compares them once there are enough: a right answer closes
 * the gate and runs the callback, a wrong one goes to wrongAnswer, which asks again or shuts the
 * gate. Meanwhile onUpdate watches for a changed scene, a long idle time and the end of the shut
 * period. An empty current question is the shared sign that nothing is being asked.
 */
#include "flow/ParentGate.h"

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/GrownUpTexts.h"
#include "kit/UiObjects.h"

namespace game {

namespace {

using engine::Color;
using engine::Object;

// The questions' own stream: the launch seed, set apart from the engine's numbers.
constexpr std::uint64_t kQuestionStream = 0x9a7e5f0c3d2b1e47ULL;

// The pad, as a phone's keypad reads: 1 to 5 above, 6 to 9 and 0 below.
constexpr int kPad[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 0}};

const Color kInk{0.45f, 0.28f, 0.22f, 1.0f};
const Color kShade{0.2f, 0.12f, 0.16f, 0.55f};

// Everything a finger can hit stays below y 1.875, half a unit clear of the top banner.
constexpr engine::Vec3 kPanelAt{0.0f, -0.3f, 0.0f};
constexpr engine::Vec2 kPanelSize{6.6f, 4.6f};

// A new question is never the one just asked, so a grown-up's slip shows a new sum.
ParentGate::Question draw(engine::Random& random, const ParentGate::Question& previous) {
    ParentGate::Question q;
    do {
        // The upper bound is exclusive, hence the + 1: both numbers run from 3 to 9. Since a and b
        // are compared in order, 8 × 7 may follow 7 × 8.
        q.a = random.range(ParentGate::kLowest, ParentGate::kHighest + 1);
        q.b = random.range(ParentGate::kLowest, ParentGate::kHighest + 1);
    } while (q == previous);
    return q;
}

}  // namespace

std::vector<int> ParentGate::Question::answer() const {
    std::vector<int> digits;
    // Digits come off the end and go in at the front: 56 gives 6, then 5 before it. A product of 0
    // gives an empty list, which Digit and onUpdate take to mean that the gate is shut.
    for (int n = a * b; n > 0; n /= 10) digits.insert(digits.begin(), n % 10);
    return digits;
}

std::string ParentGate::Question::text() const {
    return texts::gateQuestion(a, b);
}

const char* purposeName(GatePurpose purpose) {
    switch (purpose) {
        case GatePurpose::StorePage:
            return "store page";
        case GatePurpose::RewardedVideo:
            return "rewarded video";
        case GatePurpose::ParentsCorner:
            return "parents' corner";
        case GatePurpose::PlayOn:
            return "more play today";
        case GatePurpose::CrossPromotion:
            // Leaves the switch for the last return, which also gives any value outside the enum a
            // name.
            break;
    }
    return "cross-promotion";
}

ParentGate::Question ParentGate::question(std::uint64_t seed, int n) {
    // Seeded as build seeds the live gate. Question n needs all the draws before it, since a
    // repeated question uses up extra numbers: n = 2 makes three draws.
    engine::Random random(seed ^ kQuestionStream);
    Question q = draw(random, {});
    for (int i = 0; i < n; ++i) q = draw(random, q);
    return q;
}

ParentGate* ParentGate::shown(engine::Engine& engine) {
    return engine.findBehaviour<ParentGate>(kObjectName);  // found only while active
}

ParentGate* ParentGate::made(engine::Engine& engine) {
    ParentGate* gate = nullptr;
    // Hidden gates count here, unlike in shown. One about to be destroyed is passed over, so ask
    // builds a new gate instead of opening it.
    for (Object* o : engine.world().findAll(kObjectName))
        if (o->persistent() && !o->destroyPending()) gate = o->behaviour<ParentGate>();
    return gate;
}

void ParentGate::ask(engine::Engine& engine, GatePurpose purpose, std::function<void()> passed) {
    ParentGate* gate = made(engine);
    if (gate == nullptr) gate = &build(engine);
    gate->open(purpose, std::move(passed));
}

ParentGate& ParentGate::build(engine::Engine& engine) {
    engine::World& world = engine.world();
    Object& root = world.create(kObjectName);
    // Surviving a scene change keeps wrongAt_ and shutUntil_ too, so going to another scene does
    // not end a shut period.
    world.keepAcrossLoads(root);
    root.setActive(false);
    ui::panel(root, kObjectName, "Close");
    auto& gate = root.addBehaviour<ParentGate>();
    // Seeded once, when the gate is built: later asks go on along the same stream and do not start
    // it again.
    gate.questions_.reseed(engine.launchSeed() ^ kQuestionStream);

    // A tap beside the panel closes the gate: a child who tapped "Rate" is back at once.
    Object& shade = ui::object(world, "GateShade", root, {}, {9.0f, 6.0f});
    ui::image(shade, "", kShade);
    ui::button(shade, kObjectName, "Close");
    ui::image(ui::object(world, "GatePanelArt", root, kPanelAt, kPanelSize), "panel");
    // Takes a press on the panel between the buttons, so that a near miss closes nothing.
    ui::button(ui::object(world, "GatePanel", root, kPanelAt, kPanelSize), "", "");
    ui::image(ui::object(world, "GateIcon", root, {-2.55f, 1.4f, 0}, {0.7f, 0.7f}), "parents");
    ui::text(ui::object(world, "GateTitle", root, {0, 1.4f, 0}, {4.2f, 0.6f}), texts::kAskAGrownUp,
             0.46f, kInk);
    ui::text(ui::object(world, "GateQuestion", root, {0, 0.72f, 0}, {6.0f, 0.5f}), "", 0.4f, kInk);
    ui::text(ui::object(world, "GateProgress", root, {0, 0.2f, 0}, {3.0f, 0.45f}), "", 0.36f, kInk);
    // The keys share this parent, so showShut and newQuestion hide or show all ten with one call.
    Object& pad = world.create("GatePad", &root);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            // Key 8 is row 1, column 2, so it sits at x 0, y -1.67, and passes 8 to Digit.
            const int d = kPad[row][col];
            Object& key = ui::object(
                world, "GateDigit" + std::to_string(d), pad,
                {-2.1f + 1.05f * static_cast<float>(col), -0.62f - 1.05f * row, 0}, {0.86f, 0.86f});
            ui::image(key, "gateKey");
            ui::text(key, std::to_string(d), 0.46f, kInk);
            ui::button(key, kObjectName, "Digit", d);
        }
    Object& close = ui::object(world, "GateClose", root, {2.85f, 1.35f, 0}, {0.85f, 0.85f});
    ui::image(close, "close");
    ui::button(close, kObjectName, "Close");
    return gate;
}

double ParentGate::shutSeconds() const {
    // Negative once the shut period is over, and before the first one, when shutUntil_ is still 0;
    // both give 0.
    const engine::Ticks left = shutUntil_ - engine().time().ticks();
    return left > 0 ? engine::toSeconds(left) : 0.0;
}

void ParentGate::open(GatePurpose purpose, std::function<void()> passed) {
    purpose_ = purpose;
    // Asking again while the gate is open replaces the earlier callback, which then never runs.
    passed_ = std::move(passed);
    scene_ = engine().scenes().activeIndex();
    // Opening counts as a touch, otherwise the time since the last use could close the gate on its
    // first update.
    lastTouch_ = engine().time().ticks();
    object().setActive(true);
    engine().log().write(std::string("Parents' gate: asked for the ") + purposeName(purpose));
    if (shutSeconds() > 0.0) return showShut();
    newQuestion();
}

void ParentGate::setText(const char* name, const std::string& text,
                         std::vector<std::string> args) const {
    if (Object* o = engine().find(name); o != nullptr && o->text) {
        o->text->text = text;
        o->text->args = std::move(args);
    }
}

void ParentGate::newQuestion() {
    // After a shut period current_ is 0 × 0, which no draw can equal, so the first draw is taken.
    current_ = draw(questions_, current_);
    entered_.clear();
    if (Object* pad = object().child("GatePad")) pad->setActive(true);
    setText("GateQuestion", texts::kGateQuestion,
            {std::to_string(current_.a), std::to_string(current_.b)});
    showProgress();
}

void ParentGate::showShut() {
    // The empty question makes Digit ignore taps and tells onUpdate to ask anew when the time is
    // up.
    current_ = {};
    entered_.clear();
    if (Object* pad = object().child("GatePad")) pad->setActive(false);
    setText("GateQuestion", texts::kGateShut);
    setText("GateProgress", "");
}

void ParentGate::showProgress() {
    const std::vector<int> answer = current_.answer();
    std::string marks;
    // For 7 × 8 with only the 5 tapped, this shows "5  _".
    for (std::size_t i = 0; i < answer.size(); ++i)
        marks += (i > 0 ? "  " : "") + (i < entered_.size() ? std::to_string(entered_[i]) : "_");
    setText("GateProgress", marks);
}

void ParentGate::Digit(std::int32_t digit) {
    lastTouch_ = engine().time().ticks();
    const std::vector<int> answer = current_.answer();
    if (answer.empty()) return;  // shut: the pad is away
    entered_.push_back(digit);
    // Nothing is judged until the count matches: 3 × 3 is decided by the first tap, 7 × 8 by the
    // second.
    if (entered_.size() < answer.size()) return showProgress();
    if (entered_ != answer) return wrongAnswer();
    // Taken out first because close clears passed_. It runs after closing, so a callback that asks
    // the gate again opens it and is not undone by this close.
    auto passed = std::move(passed_);
    close("passed");
    if (passed) passed();
}

void ParentGate::wrongAnswer() {
    const engine::Ticks now = engine().time().ticks();
    // The oldest time is at the front, and one exactly 60 s old is dropped. Mistakes at 0, 30 and
    // 59 s shut the gate; at 0, 30 and 61 s the first has expired and a new question comes.
    while (!wrongAt_.empty() && now - wrongAt_.front() >= engine::toTicks(kWrongWindowSeconds))
        wrongAt_.pop_front();
    wrongAt_.push_back(now);
    if (static_cast<int>(wrongAt_.size()) < kWrongAnswers) {
        engine().log().write("Parents' gate: a wrong answer, a new question");
        return newQuestion();
    }
    // Starts the count afresh, so three more mistakes are needed to shut the gate again.
    wrongAt_.clear();
    shutUntil_ = now + engine::toTicks(kShutSeconds);
    close("shut for a minute after three wrong answers");
}

void ParentGate::Close() {
    // The back key and the on-screen buttons end here alike; only the log line differs.
    close(engine().app().backKeyReleased() ? "closed by the back key" : "closed");
}

void ParentGate::close(const std::string& why) {
    // Dropped on every way out, so a callback from an abandoned request cannot run later.
    passed_ = nullptr;
    object().setActive(false);
    engine().log().write("Parents' gate: " + why);
}

void ParentGate::onUpdate() {
    // Left under the gate only if something else changed the scene: the new one is not asking.
    if (engine().scenes().activeIndex() != scene_) return close("closed with its scene");
    // A finger held down renews the time each frame, so the 20 s begin when it lifts.
    if (engine().pointer().isDown()) lastTouch_ = engine().time().ticks();
    if (engine().time().ticks() - lastTouch_ >= engine::toTicks(kIdleSeconds))
        return close("closed after 20 s without a touch");
    // Opened with 15 s left to wait, the gate turns to a question by itself; with 30 s left and no
    // touch, the idle limit closes it first.
    if (current_.answer().empty() && shutSeconds() <= 0.0) newQuestion();  // open again
}

const engine::MethodTable& ParentGate::methods() const {
    // ui::button names these methods as text, so a renamed handler must be renamed in build too.
    static const engine::MethodTable table{SK_METHOD(ParentGate, Digit),
                                           SK_METHOD(ParentGate, Close)};
    return table;
}

}  // namespace game
