#include "flow/ParentGate.h"

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "kit/UiObjects.h"

namespace game {

namespace {

using engine::Color;
using engine::Object;

// The questions' own stream: the run's seed, set apart from the engine's numbers.
constexpr std::uint64_t kQuestionStream = 0x9a7e5f0c3d2b1e47ULL;

constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
// The pad, as a phone's keypad reads: 1 to 5 above, 6 to 9 and 0 below.
constexpr int kPad[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 0}};

const Color kInk{0.45f, 0.28f, 0.22f, 1.0f};
const Color kShade{0.2f, 0.12f, 0.16f, 0.55f};

// Everything a finger can hit stays below y 1.875, half a unit clear of the top banner.
constexpr engine::Vec3 kPanelAt{0.0f, -0.3f, 0.0f};
constexpr engine::Vec2 kPanelSize{6.6f, 4.6f};

ParentGate::Question draw(engine::Random& random) {
    ParentGate::Question q{};
    for (int i = 0; i < ParentGate::kDigits; ++i) {
        // Three different digits: "two, two, two" reads like a slip of the game.
        bool repeated = true;
        while (repeated) {
            q[i] = random.range(0, 10);
            repeated = false;
            for (int j = 0; j < i; ++j) repeated = repeated || q[j] == q[i];
        }
    }
    return q;
}

}  // namespace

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
            break;
    }
    return "cross-promotion";
}

ParentGate::Question ParentGate::question(std::uint64_t seed, int n) {
    engine::Random random(seed ^ kQuestionStream);
    Question q = draw(random);
    for (int i = 0; i < n; ++i) q = draw(random);
    return q;
}

ParentGate* ParentGate::shown(engine::Engine& engine) {
    return engine.findBehaviour<ParentGate>(kObjectName);  // found only while active
}

void ParentGate::ask(engine::Engine& engine, GatePurpose purpose, std::function<void()> passed) {
    ParentGate* gate = nullptr;
    for (Object* o : engine.world().findAll(kObjectName))
        if (o->persistent() && !o->destroyPending()) gate = o->behaviour<ParentGate>();
    if (gate == nullptr) gate = &build(engine);
    gate->open(purpose, std::move(passed));
}

ParentGate& ParentGate::build(engine::Engine& engine) {
    engine::World& world = engine.world();
    Object& root = world.create(kObjectName);
    world.keepAcrossLoads(root);
    root.setActive(false);
    auto& gate = root.addBehaviour<ParentGate>();
    gate.questions_.reseed(engine.seed() ^ kQuestionStream);

    // A tap beside the panel closes the gate: a child who tapped "Rate" is back at once.
    Object& shade = ui::object(world, "GateShade", root, {}, {9.0f, 6.0f});
    ui::image(shade, "", kShade);
    ui::button(shade, kObjectName, "Close");
    ui::image(ui::object(world, "GatePanelArt", root, kPanelAt, kPanelSize), "panel");
    // Takes a press on the panel between the buttons, so that a near miss closes nothing.
    ui::button(ui::object(world, "GatePanel", root, kPanelAt, kPanelSize), "", "");
    ui::image(ui::object(world, "GateIcon", root, {-2.55f, 1.4f, 0}, {0.7f, 0.7f}), "parents");
    ui::text(ui::object(world, "GateTitle", root, {0, 1.4f, 0}, {4.2f, 0.6f}), "Ask a grown-up",
             0.46f, kInk);
    ui::text(ui::object(world, "GateQuestion", root, {0, 0.72f, 0}, {6.0f, 0.5f}), "", 0.34f, kInk);
    ui::text(ui::object(world, "GateProgress", root, {0, 0.2f, 0}, {3.0f, 0.45f}), "", 0.36f, kInk);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            const int d = kPad[row][col];
            Object& key = ui::object(
                world, "GateDigit" + std::to_string(d), root,
                {-2.1f + 1.05f * static_cast<float>(col), -0.62f - 1.05f * row, 0}, {0.86f, 0.86f});
            ui::image(key, "gateKey");
            ui::text(key, std::to_string(d), 0.46f, kInk);
            ui::button(key, kObjectName, "Digit", d);
        }
    Object& close = ui::object(world, "GateClose", root, {2.95f, 1.4f, 0}, {0.65f, 0.65f});
    ui::image(close, "close");
    ui::button(close, kObjectName, "Close");
    return gate;
}

void ParentGate::open(GatePurpose purpose, std::function<void()> passed) {
    purpose_ = purpose;
    passed_ = std::move(passed);
    scene_ = engine().scenes().activeIndex();
    lastTouch_ = engine().time().ticks();
    object().setActive(true);
    newQuestion();
    engine().log().write(std::string("Parents' gate: asked for the ") + purposeName(purpose));
}

void ParentGate::newQuestion() {
    digits_ = draw(questions_);
    entered_ = 0;
    std::string words = "Tap ";
    for (int i = 0; i < kDigits; ++i) words += std::string(i > 0 ? ", " : "") + kWords[digits_[i]];
    if (Object* q = engine().find("GateQuestion"); q != nullptr && q->text) q->text->text = words;
    showProgress();
}

void ParentGate::showProgress() {
    std::string marks;
    for (int i = 0; i < kDigits; ++i)
        marks += (i > 0 ? "  " : "") + (i < entered_ ? std::to_string(digits_[i]) : "_");
    if (Object* p = engine().find("GateProgress"); p != nullptr && p->text) p->text->text = marks;
}

void ParentGate::Digit(std::int32_t digit) {
    lastTouch_ = engine().time().ticks();
    if (digit != digits_[entered_]) {
        engine().log().write("Parents' gate: a wrong digit, a new question");
        return newQuestion();
    }
    if (++entered_ < kDigits) return showProgress();
    auto passed = std::move(passed_);
    close("passed");
    if (passed) passed();
}

void ParentGate::Close() {
    close("closed");
}

void ParentGate::close(const char* why) {
    passed_ = nullptr;
    object().setActive(false);
    engine().log().write(std::string("Parents' gate: ") + why);
}

void ParentGate::onUpdate() {
    // Left under the gate only if something else changed the scene: the new one is not asking.
    if (engine().scenes().activeIndex() != scene_) return close("closed with its scene");
    if (engine().app().backKeyReleased()) return close("closed by the back key");
    if (engine().pointer().isDown()) lastTouch_ = engine().time().ticks();
    if (engine().time().ticks() - lastTouch_ >= engine::toTicks(kIdleSeconds))
        close("closed after 20 s without a touch");
}

const engine::MethodTable& ParentGate::methods() const {
    static const engine::MethodTable table{SK_METHOD(ParentGate, Digit),
                                           SK_METHOD(ParentGate, Close)};
    return table;
}

}  // namespace game
