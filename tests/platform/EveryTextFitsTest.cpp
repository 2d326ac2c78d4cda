// Every word a grown-up reads, in every language, drawn as the game draws it (the real faces,
// the headless renderer, a 1200 x 800 window): the menu with its exit pop-up and privacy text,
// the parents' gate, the parents' corner in each of its states, its children's page (with a
// second child, and the question before one goes) and its list of languages, the intro, the
// selection with its "no video" note, the loading screen and the stand-in ads. Each text fits
// its box without being squeezed past the smallest size it may take, and no character is missing
// from its face.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/text/Catalogue.h"
#include "engine/text/Languages.h"
#include "engine/text/Texts.h"
#include "flow/ParentGate.h"
#include "platform/Offscreen.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

// Walks one running game through a chain of screens and measures the texts drawn on each, once per
// language. Each `reach` starts from the state the entry before it left in the same scene, so
// pop-ups, pages and turned switches carry over, and an entry moved or removed can break those
// after it. After each step the test draws one frame and checks the texts the renderer recorded.
struct Screen {
    const char* name;
    std::function<void(test::GameScene&)> reach;  // from the screen before it
};

// The build index must have an entry, since it is dereferenced unchecked. A failed load marks the
// test as failed but returns only from this helper, so the calling step still runs on.
void load(test::GameScene& s, int buildIndex) {
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(buildIndex)));
}

const Screen kScreens[] = {
    {"the menu, its banner in", [](test::GameScene& s) { s.t.seconds(3.0); }},
    {"the exit pop-up",
     [](test::GameScene& s) {
         s.t->app().pressBackKey();
         s.t.seconds(2.0);
     }},
    {"the privacy text",
     [](test::GameScene& s) {
         // The exit pop-up from the entry before is still open, so it is answered before the
         // privacy text is asked for.
         s.tap("No");
         s.t.seconds(1.6);
         s.t->sendMessage("MainMenu", "PrivacyPolicy", std::nullopt, "test");
         s.t.frames(1);
     }},
    {"the parents' gate",
     [](test::GameScene& s) {
         s.t->sendMessage("MainMenu", "CloseBtn", std::nullopt, "test");
         s.t.frames(1);
         s.tap("ParentsButton");
     }},
    {"the parents' corner", [](test::GameScene& s) { test::passGate(s); }},
    {"the corner's switches turned",
     [](test::GameScene& s) {
         for (const char* b : {"CornerMusic", "CornerSounds", "CornerNotes", "CornerOpenAll"})
             s.tap(b);
     }},
    {"the corner's question", [](test::GameScene& s) { s.tap("CornerStartAgain"); }},
    {"the corner started again", [](test::GameScene& s) { s.tap("CornerSureYes"); }},
    {"the corner's other question", [](test::GameScene& s) { s.tap("CornerForget"); }},
    {"the children's page",
     [](test::GameScene& s) {
         // Answers the question the entry before left open, to get back to the corner before going
         // on to the children's page.
         s.tap("CornerSureNo");
         s.tap("CornerChildren");
     }},
    {"the children's switches turned",
     [](test::GameScene& s) {
         for (const char* b : {"KidsEasyPlay", "KidsLessMotion", "KidsDailyPlay"}) s.tap(b);
     }},
    {"a second child", [](test::GameScene& s) { s.tap("KidsAdd"); }},
    {"the question before removing a child", [](test::GameScene& s) { s.tap("KidsRemove"); }},
    {"the list of languages",
     [](test::GameScene& s) {
         s.tap("KidsSureNo");
         s.tap("KidsBack");
         s.tap("CornerLanguage");
     }},
    {"the gate shut after three wrong answers",
     [](test::GameScene& s) {
         s.tap("LanguageClose");
         s.tap("CornerClose");
         // The callback is empty because only the look of the gate matters here, not what a right
         // answer would open.
         game::ParentGate::ask(*s.t, game::GatePurpose::StorePage, [] {});
         s.t.frames(1);
         for (int tries = 0; tries < 3; ++tries) {
             // Fetched anew for each try, so the wrong answer is built from the question now
             // showing. With no gate up, the step ends here and the second asking is skipped.
             const game::ParentGate* gate = game::ParentGate::shown(*s.t);
             if (gate == nullptr) return;
             std::vector<int> wrong = gate->current().answer();
             // Changing only the last digit makes the answer wrong, while the modulo keeps it a
             // single digit with a key of its own: an ending 4 becomes 5, and 9 becomes 0. The
             // answer must hold at least one digit.
             wrong.back() = (wrong.back() + 1) % 10;
             for (int d : wrong) s.tap("GateDigit" + std::to_string(d));
         }
         // Asked again within the minute, the gate says it is shut.
         game::ParentGate::ask(*s.t, game::GatePurpose::StorePage, [] {});
         s.t.frames(1);
     }},
    {"the intro and the pop-up that leaves it",
     [](test::GameScene& s) {
         // From here on the entries jump to a scene by build index instead of tapping their way
         // there.
         load(s, 1);
         s.t.frames(1);
         s.t->app().pressBackKey();
         s.t.seconds(1.0);
     }},
    {"the selection and its note",
     [](test::GameScene& s) {
         load(s, 2);
         s.t.frames(1);
         // Sent by hand, so the note appears without a video having to be asked for.
         s.t->sendMessage("RewardedVideo", "unsucesfull", std::nullopt, "test");
         s.t.frames(1);
     }},
    {"the loading screen and its advert",
     [](test::GameScene& s) {
         load(s, 3);
         s.t.seconds(2.5);
     }},
    {"the kitchen at rest",
     [](test::GameScene& s) {
         load(s, 13);
         s.t.frames(1);
     }},
};

// Shown as they are in every language: the game's name, and the stand-in ads' own stories (an
// ad network's, not the game's).
const std::set<std::string> kSameEverywhere = {
    "Sparkle Kitchen",
    "Bubble Bath Bears",
    "A bath-time game for young children.",
    "Colour the Kitchen",
    "A colouring book of pots and pans.",
    "Garden Helpers",
    "A game about growing vegetables.",
    "Colour the Kitchen: A colouring book of pots and pans.",
    "Bubble Bath Bears: A bath-time game for young children.",
    "Garden Helpers: A game about growing vegetables.",
};

class EveryTextFits : public testing::TestWithParam<engine::Language> {};

// The setup uses assertions that stop the test, as measuring would mean nothing without the right
// language or catalogue. The checks on each text let it go on, so one run reports every misfit in
// that language.
TEST_P(EveryTextFits, OnEveryScreen) {
    {
        // The test parameter is a copy, so the language is looked up again by its code: the
        // comparison with `english()` below is by address and would never match a copy.
        const engine::Language& language = *engine::findLanguage(GetParam().code);
        test::GameScene s{0};
        s.t->texts().setRunLanguage(&language);
        s.t->texts().update(s.t->settings(), s.t->log());
        // Without this stop, a language that did not take effect would have another one's texts
        // measured in its name.
        ASSERT_EQ(s.t->texts().language().code, language.code);
        platform::Offscreen image(*s.t);
        std::optional<engine::Catalogue> catalogue;
        // English has no catalogue to load, so `catalogue` stays empty and the lookup further down
        // is skipped.
        if (&language != &engine::english()) {
            auto read =
                engine::Catalogue::load(std::filesystem::path(SK_BINARY_DIR "/data/locale") /
                                        engine::Texts::catalogueFile(language));
            ASSERT_TRUE(read) << read.error();
            catalogue = std::move(*read);
        }
        for (const Screen& screen : kScreens) {
            screen.reach(s);
            image.draw();
            // Counted because a screen that drew no text would otherwise pass, with no check in
            // the loop ever run.
            int texts = 0;
            for (const auto& t : image.renderer().textsDrawn()) {
                ++texts;
                // Prints the German measurements for reading; they decide nothing.
                if (language.code == "de")
                    std::printf("%s | %s | %.0fx%.0f ink %.0fx%.0f at %.2f\n", screen.name,
                                t.shown.c_str(), t.boxWidth, t.boxHeight, t.inkWidth, t.inkHeight,
                                t.laidOutAt);
                const std::string where = std::string(screen.name) + ": \"" + t.shown + "\"";
                EXPECT_EQ(t.missing, 0u) << where << " lacks characters in its faces";
                EXPECT_FALSE(t.waiting) << where;
                // Compared exactly: a text squeezed even slightly, say to 0.98, fails although it
                // would then fit its box.
                EXPECT_EQ(t.scaledTo, 1.0f)
                    << where << " does not fit its box of " << t.boxWidth << " x " << t.boxHeight
                    << " pixels even at " << t.laidOutAt << " of its size (" << t.inkWidth << " x "
                    << t.inkHeight << ")";
                EXPECT_LE(t.inkWidth, t.boxWidth) << where;
                // Only messages with a letter need a translation, so a bare number is let through.
                // The cast is needed because `isalpha` is undefined for negative values, which
                // bytes of UTF-8 text can be.
                const bool words = std::any_of(t.message.begin(), t.message.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c));
                });
                // The lookup goes by `message`, the catalogue's key, not by the `shown` text. It
                // proves that an entry exists, not that its translation differs from the English.
                if (catalogue && words && !kSameEverywhere.contains(t.message)) {
                    const auto& m = catalogue->messages();
                    EXPECT_TRUE(std::any_of(m.begin(), m.end(),
                                            [&](auto& e) { return e.first == t.message; }))
                        << where << " is no message of the catalogue: it shows in English";
                }
                EXPECT_LE(t.inkHeight, t.boxHeight) << where;
            }
            EXPECT_GT(texts, 0) << screen.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTextFits,
                         testing::ValuesIn(engine::languages().begin(), engine::languages().end()),
                         [](const auto& info) {
                             // GoogleTest does not allow hyphens in test names, so a code like
                             // "pt-BR" becomes "ptBR". The names must stay unique once the hyphens
                             // are gone.
                             std::string name(info.param.code);
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
