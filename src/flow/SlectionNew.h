#pragma once
// The level selection (build index 2): opens the buttons of the levels already earned (and takes
// their video offers away) and sends a level button's press to that level's first scene through
// the loading scene. It shows the way: a level played to its end carries a star, the padlock of a
// level opened since the child last looked opens with a pop, and the first open level without a
// star hops now and then and is the tap the hint hand shows.

#include <array>
#include <cstdint>

#include <string>

#include "engine/ObjectRef.h"
#include "kit/SceneController.h"

namespace game {

class SlectionNew : public SceneController {
    SK_BEHAVIOUR(SlectionNew)
public:
    /// The selection buttons of levels 2 to 5 and the padlocks over them.
    engine::ObjectRef Lock1, Lock2, Lock3, Lock4;
    engine::ObjectRef lock1Image, lock2Image, lock3Image, lock4Image;

    void onStart() override;
    /// A level button: `i` is the build index of the level's first scene (4, 6, 9, 11, 12).
    void LevelSelection(std::int32_t i);

    /// The card of level `level` (1 to 5) is named this, and its star this with the number.
    static constexpr const char* kCard = "LevelButton";
    static constexpr const char* kStar = "LevelStar";
    /// The settings key that is 1 once the card of level `level` (2 to 5) has been seen open.
    static std::string seenKey(int level);

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    /// A press on a level that is still locked wobbles its padlock with a soft "not yet", so
    /// the child sees the card heard them.
    void everyFrame() override;
    /// A level's selection button with its padlock, and the key that opens it.
    struct Card {
        const char* key;
        engine::ObjectRef* button;
        engine::ObjectRef* padlock;
    };
    /// Levels 2 to 5.
    std::array<Card, 4> cards();
    /// The padlock of an open level: gone, or (the first time the card is seen open) it pops
    /// open; `level` is 2 to 5, `order` how many pop before it.
    void unlock(engine::Object& padlock, int level, int& order);
    /// Puts the star on every card whose level has been played to its end.
    void showStars();
    /// The first open level without a star calls the child; nothing when every open level has
    /// one.
    void callTheNextLevel();
    bool called_ = false;
    /// The padlock of the locked card under that screen point, or nullptr.
    engine::Object* padlockPressed(engine::Vec2 screen);
    /// Wobbles it and says "not yet", softly.
    void wobble(engine::Object& padlock);
    /// Hides the rewarded-video buttons on a level button its key has opened.
    static void hideVideoOffer(engine::Object& levelButton);
};

}  // namespace game
