// The parents' gate over the real menu: the right answer lets "Rate" through once; a wrong
// answer asks anew, and the third within a minute shuts the gate for a minute; the close button,
// a tap beside the panel, the back key and 20 s without a touch close it with nothing opened;
// nothing below takes a press while it shows and the game's time goes on; the questions come
// from the launch seed.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/text/Texts.h"
#include "flow/MainMenu.h"
#include "flow/ParentGate.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

using game::ParentGate;

// The real menu with "Rate" tapped, so that the gate shows.
struct Menu {
    Menu() {
        s.t.seconds(0.5);
        askRate();
        if (gate() == nullptr || gate()->purpose() != game::GatePurpose::StorePage)
            ADD_FAILURE() << "\"Rate\" did not ask the gate for the store page";
    }
    test::GameScene s{0};
    const std::vector<std::string>& opened() { return s.t->app().openedUrls(); }
    ParentGate* gate() { return ParentGate::shown(*s.t); }
    void askRate() { s.tap("Rate"); }
    void tapAt(float x, float y) {
        s.t.down(x, y);
        s.t.frames(1);
        s.t.up(x, y);
        s.t.frames(1);
    }
    void enter(const std::vector<int>& digits) {
        for (int d : digits) s.tap("GateDigit" + std::to_string(d));
    }
    /// An answer that is not a × b: the last digit one off.
    std::vector<int> wrongAnswer() {
        std::vector<int> a = gate()->current().answer();
        a.back() = (a.back() + 1) % 10;
        return a;
    }
    /// The text as the English reads it, its placeholders filled.
    std::string text(const char* name) {
        const engine::UiText& t = *s.object(name).text;
        return engine::Texts::format(t.text, t.args);
    }
};

TEST(ParentGate, AGrownUpWhoAnswersGetsTheStorePageOnce) {
    Menu m;
    test::GameScene& s = m.s;
    EXPECT_EQ(m.text("GateTitle"), "Ask a grown-up");
    const ParentGate::Question q = m.gate()->current();
    EXPECT_EQ(q, ParentGate::question(1, 0)) << "the run's first question";
    EXPECT_EQ(m.text("GateQuestion"), q.text());
    const std::vector<int> answer = q.answer();
    ASSERT_EQ(answer.size(), 2u) << "the first question of seed 1 has a two-digit answer";
    m.enter({answer[0]});
    EXPECT_EQ(m.text("GateProgress"), std::to_string(answer[0]) + "  _");
    EXPECT_TRUE(m.opened().empty()) << "not before the last digit";
    m.enter({answer[1]});
    EXPECT_EQ(m.gate(), nullptr);
    const std::string store = s.t->findBehaviour<game::MainMenu>("MainMenu")->storePage;
    EXPECT_EQ(m.opened(), std::vector<std::string>{store});
    s.t.seconds(1.0);
    EXPECT_EQ(m.opened().size(), 1u) << "once";
    EXPECT_TRUE(s.object("Play").tapButton->enabled) << "the menu is back as it was";
}

TEST(ParentGate, QuestionsAreProductsInDigitsFromTheLaunchSeed) {
    for (std::uint64_t seed : {1ULL, 2ULL, 7ULL, 99991ULL}) {
        SCOPED_TRACE(seed);
        ParentGate::Question previous;
        for (int n = 0; n < 40; ++n) {
            const ParentGate::Question q = ParentGate::question(seed, n);
            EXPECT_EQ(q, ParentGate::question(seed, n)) << "the same for the same seed";
            EXPECT_TRUE(q.a >= 3 && q.a <= 9 && q.b >= 3 && q.b <= 9) << q.a << " x " << q.b;
            EXPECT_NE(q, previous) << "a new question is a new sum";
            // Shown in digits, never as number words a reader could just copy.
            EXPECT_EQ(q.text(),
                      "What is " + std::to_string(q.a) + " × " + std::to_string(q.b) + "?");
            int value = 0;
            for (int d : q.answer()) value = value * 10 + d;
            EXPECT_EQ(value, q.a * q.b);
            previous = q;
        }
    }
    EXPECT_NE(ParentGate::question(1, 0), ParentGate::question(2, 0));
    // The gate itself draws from the engine's launch seed, whatever seed the rest uses.
    test::ScratchDir dir;
    engine::Engine e({.dataDir = dir.path(), .seed = 1, .launchSeed = 7});
    ParentGate::ask(e, game::GatePurpose::StorePage, {});
    ASSERT_NE(ParentGate::shown(e), nullptr);
    EXPECT_EQ(ParentGate::shown(e)->current(), ParentGate::question(7, 0));
}

TEST(ParentGate, EachRightAnswerPassesOnceAndEachWrongOneIsRefused) {
    const struct {
        const char* what;
        std::function<std::vector<int>(const ParentGate::Question&)> entry;
        bool passes;
    } cases[] = {
        {"the answer", [](const ParentGate::Question& q) { return q.answer(); }, true},
        {"the last digit one off",
         [](const ParentGate::Question& q) {
             auto a = q.answer();
             a.back() = (a.back() + 1) % 10;
             return a;
         },
         false},
        {"the digits the other way round",
         [](const ParentGate::Question& q) {
             auto a = q.answer();
             std::swap(a.front(), a.back());
             if (a == q.answer()) a.back() = (a.back() + 5) % 10;  // 33, 55: no other way round
             return a;
         },
         false},
        {"the sum's numbers added",
         [](const ParentGate::Question& q) {
             std::vector<int> a;
             for (int n = q.a + q.b; n > 0; n /= 10) a.insert(a.begin(), n % 10);
             if (a.size() < q.answer().size()) a.push_back(0);
             return a;
         },
         false},
    };
    for (const auto& c : cases) {
        for (int n = 0; n < 3; ++n) {  // the first three questions of the run
            SCOPED_TRACE(std::string(c.what) + ", question " + std::to_string(n));
            Menu m;
            for (int i = 0; i < n; ++i) {
                m.s.tap("GateClose");
                m.askRate();
            }
            const ParentGate::Question q = m.gate()->current();
            ASSERT_EQ(q, ParentGate::question(1, n));
            m.enter(c.entry(q));
            EXPECT_EQ(m.opened().size(), c.passes ? 1u : 0u);
            if (!c.passes) {
                ASSERT_NE(m.gate(), nullptr) << "a wrong answer asks anew";
                EXPECT_NE(m.gate()->current(), q);
                EXPECT_EQ(m.text("GateProgress"),
                          m.gate()->current().answer().size() == 2 ? "_  _" : "_");
            }
        }
    }
}

TEST(ParentGate, EveryOtherWayOutClosesItAndOpensNothing) {
    const struct {
        const char* what;
        std::function<void(Menu&)> act;
        bool stillShown;
    } cases[] = {
        {"the close button", [](Menu& g) { g.s.tap("GateClose"); }, false},
        {"a tap beside the panel", [](Menu& g) { g.tapAt(-4.0f, 2.0f); }, false},
        {"a near miss on the panel", [](Menu& g) { g.tapAt(0.0f, -1.15f); }, true},
        {"the back key",
         [](Menu& g) {
             g.s.t->app().pressBackKey();
             g.s.t.frames(2);
         },
         false},
        {"19.9 s without a touch", [](Menu& g) { g.s.t.seconds(19.9); }, true},
        {"20 s without a touch", [](Menu& g) { g.s.t.seconds(20.05); }, false},
        {"a touch at 15 s, then 19.9 s more",
         [](Menu& g) {
             g.s.t.seconds(15.0);
             g.tapAt(0.0f, -1.15f);
             g.s.t.seconds(19.9);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        const ParentGate::Question before = m.gate()->current();
        c.act(m);
        EXPECT_EQ(m.gate() != nullptr, c.stillShown);
        if (m.gate() != nullptr) {
            EXPECT_EQ(m.gate()->current(), before);
        }
        EXPECT_TRUE(m.opened().empty());
        m.s.t.seconds(1.6);
        EXPECT_NEAR(m.s.object("pop").position().x, 10.6f, 1e-3f) << "no exit pop-up";
    }
}

// Wrong answers at these moments (seconds after the first), then "Rate" asked again a moment
// after the last: the third within a minute shuts the gate for a minute.
TEST(ParentGate, ThreeWrongAnswersWithinAMinuteShutItForAMinute) {
    const struct {
        const char* what;
        std::vector<double> wrongAt;
        bool closesAtTheLast;
        double thenWait;
        bool shut;
    } cases[] = {
        {"two wrong answers", {0, 1}, false, 0.5, false},
        {"three at once", {0, 1, 2}, true, 0.5, true},
        {"three within 59 s", {0, 30, 59}, true, 0.5, true},
        {"the first a minute before the third", {0, 30, 60.1}, false, 0.5, false},
        {"three at once, asked 59 s later", {0, 1, 2}, true, 59.0, true},
        {"three at once, asked a minute later", {0, 1, 2}, true, 60.1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        double now = 0.0;
        for (double at : c.wrongAt) {
            if (at > now) {
                m.s.t.seconds(at - now);  // the gate closed meanwhile (20 s): ask again
                now = at;
            }
            if (m.gate() == nullptr) m.askRate();
            ASSERT_NE(m.gate(), nullptr);
            m.enter(m.wrongAnswer());
        }
        EXPECT_EQ(m.gate() == nullptr, c.closesAtTheLast);
        m.s.t.seconds(c.thenWait);
        if (m.gate() == nullptr) m.askRate();
        ASSERT_NE(m.gate(), nullptr) << "a grown-up always sees the gate";
        EXPECT_EQ(m.gate()->shutSeconds() > 0.0, c.shut);
        EXPECT_EQ(m.s.t->find("GateDigit5") == nullptr, c.shut) << "no pad while shut";
        if (c.shut) {
            EXPECT_EQ(m.text("GateQuestion"), "Too many tries. The gate opens again in a minute.");
            for (int d : ParentGate::question(1, 3).answer())  // the pad's digits, sent anyway
                m.s.object("ParentGate").sendMessage("Digit", d);
            EXPECT_TRUE(m.opened().empty());
            EXPECT_NE(m.gate(), nullptr);
            // Once the minute is over, the gate shown meanwhile asks, and the answer gets through.
            m.s.tap("GateClose");
            const double left = ParentGate::made(*m.s.t)->shutSeconds();
            m.s.t.seconds(left - 5.0);
            m.askRate();
            ASSERT_NE(m.gate(), nullptr);
            EXPECT_EQ(m.s.t->find("GateDigit5"), nullptr);
            m.s.t.seconds(5.05);
            ASSERT_NE(m.gate(), nullptr);
            EXPECT_NE(m.s.t->find("GateDigit5"), nullptr);
        }
        test::passGate(m.s);
        EXPECT_EQ(m.opened().size(), 1u);
    }
}

// A child mashing the pad as fast as taps go, asking the gate again whenever it closes: the gate
// judges at most three answers a minute, so five minutes give a child about fifteen tries of about
// one in a hundred each, where the pad alone, asking anew after each slip, gave hundreds.
TEST(ParentGate, MashingThePadGetsAtMostThreeTriesAMinute) {
    Menu m;
    engine::Random r(5);
    int judged = 0;
    const double minutes = 5.0;
    const engine::Ticks end = m.s.t->time().ticks() + engine::toTicks(minutes * 60.0);
    while (m.s.t->time().ticks() < end) {
        if (m.gate() == nullptr) m.askRate();
        if (m.s.t->find("GateDigit0") == nullptr) {
            m.s.t.frames(6);  // shut: tapping on the panel does nothing
            continue;
        }
        const engine::Log& log = m.s.t->log();
        const std::uint64_t before = log.dropped() + log.lines().size();
        m.enter({r.range(0, 10)});
        const std::size_t added = log.dropped() + log.lines().size() - before;
        for (std::size_t i = log.lines().size() - added; i < log.lines().size(); ++i) {
            const std::string& line = log.lines()[i];
            judged += line == "Parents' gate: a wrong answer, a new question" ||
                      line == "Parents' gate: shut for a minute after three wrong answers" ||
                      line == "Parents' gate: passed";
        }
    }
    EXPECT_LE(judged, 3 * (minutes + 1)) << "three tries, then a minute shut";
    EXPECT_GE(judged, 3 * minutes - 3) << "the gate did judge the child's answers";
}

TEST(ParentGate, NothingBelowTakesAPressAndTheGamesTimeGoesOn) {
    Menu m;
    test::GameScene& s = m.s;
    // The drop and the clock are read while the gate is up, to show below that neither stood still
    // as they do under an interstitial.
    const float dropY = s.object("drop").position().y;
    const double time = s.t->time().now();
    m.tapAt(0.0f, -0.35f);  // "Play", under the panel
    EXPECT_EQ(s.t->scenes().activeIndex(), 0);
    EXPECT_NE(m.gate(), nullptr);
    m.tapAt(-3.9f, -2.3f);  // "PrivacyPolicies", beside the panel: the gate closes, nothing opens
    EXPECT_EQ(m.gate(), nullptr);
    EXPECT_EQ(s.t->find("Policy"), nullptr);
    EXPECT_FALSE(s.t->paused());
    EXPECT_GT(s.t->time().now(), time);
    EXPECT_NE(s.object("drop").position().y, dropY) << "the drop glides on";
}

}  // namespace
