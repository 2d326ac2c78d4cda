// The chores that are rubbed rather than dropped, on a phone that draws 30 frames a second, on
// 60 and on 120: the same rubbing time does the same work and finishes at the same moment. (At 60
// the rules' own frame counts hold; the levels' suites count them.)

#include <gtest/gtest.h>

#include <functional>

#include "kit/drag/PublicEventDrag.h"
#include "levels/Level3/Level3.h"
#include "levels/Level4/Level4.h"
#include "levels/Washing/WashingLevel.h"
#include "support/GameScene.h"

namespace {

using engine::Vec2;

struct Chore {
    const char* name;
    int scene;
    /// Brings the chore's tool in at 60 frames a second, ready to be picked up.
    std::function<void(test::GameScene&)> ready;
    const char* tool;
    Vec2 over;          ///< where the tool's position is held while it rubs
    const char* shows;  ///< the sprite whose alpha carries the progress
};

void PrintTo(const Chore& c, std::ostream* os) {
    *os << c.name;
}

const Chore kChores[] = {
    {"glue",
     11,
     [](test::GameScene& s) {
         s.t.frames(1);
         s.t->findBehaviour<game::Level4>("Level4")->GlueCome();
         s.t.seconds(1.4);
     },
     "glue",
     {0.3f, 0.47f},
     "glueLayer"},
    {"towel",
     10,
     [](test::GameScene& s) {
         s.t.seconds(0.5);
         s.t->findBehaviour<game::Level3>("Level3")->ClothCome();
         s.object("drop1").sprite->color = engine::Color::white(15.0f);  // a long wipe
         s.t.seconds(1.0);
     },
     "Towel",
     {-1.5f, -0.5f},
     "drop1"},
    {"dish scrub",
     7,
     [](test::GameScene& s) {
         s.t.seconds(1.1);  // dish 1's turn: its dirt is the one the sponge rubs
         s.t->findBehaviour<game::WashingLevel>("WashingDishes")->AddDragOnSponge();
         s.t.frames(2);
     },
     "sponge",
     {-0.07f, -1.9f},
     "dirt1"},
};

class RubbingAtEveryFrameRate : public ::testing::TestWithParam<Chore> {
protected:
    /// What one rub at `fps` frames a second did: the progress after a third of a second over the
    /// place, and how long it took to finish.
    struct Outcome {
        float afterAThirdOfASecond = 0.0f;
        double finishedAfter = 0.0;
    };

    static Outcome rub(const Chore& c, int fps) {
        test::GameScene s{c.scene};
        c.ready(s);
        engine::Object& tool = s.object(c.tool);
        EXPECT_NE(tool.behaviour<game::PublicEventDrag>(), nullptr) << "the tool is ready";
        s.dt = 1.0f / static_cast<float>(fps);
        // Grab it where a finger would, and bring its position over the place in one drag frame.
        const Vec2 grab = s.pointOf(c.tool);
        const engine::Vec3 at = tool.position();
        const Vec2 finger{c.over.x + grab.x - at.x, c.over.y + grab.y - at.y};
        s.drag(grab, finger, 1);
        Outcome o;
        int frames = 1;  // the drag frame that brought it there rubbed once already
        for (; tool.behaviour<game::PublicEventDrag>() != nullptr && frames < 60 * fps; ++frames) {
            if (frames == fps / 3) o.afterAThirdOfASecond = s.object(c.shows).sprite->color.a;
            s.t.move(finger.x + (frames % 2 ? 0.05f : -0.05f), finger.y);  // a little to and fro
            s.t.frames(1, s.dt);
        }
        o.finishedAfter = static_cast<double>(frames) / fps;
        return o;
    }
};

TEST_P(RubbingAtEveryFrameRate, TheSameTimeDoesTheSameWork) {
    const Outcome at60 = rub(GetParam(), 60);
    for (int fps : {30, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const Outcome o = rub(GetParam(), fps);
        EXPECT_NEAR(o.afterAThirdOfASecond, at60.afterAThirdOfASecond, 1e-4f);
        // Finishing falls on a frame, so the moments differ by at most a frame of the slower rate.
        EXPECT_NEAR(o.finishedAfter, at60.finishedAfter, 1.0 / 30.0 + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Chores, RubbingAtEveryFrameRate, ::testing::ValuesIn(kChores),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::erase(n, ' ');
                             return n;
                         });

}  // namespace
