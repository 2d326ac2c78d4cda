#pragma once
// Level 5, the finale: first the child fills the placement board (twelve pieces, see s6_Drag1),
// then a hand brings six things one after another and the child sets each on the table; after
// the sixth, "Home", "Reply" and "Rate" bounce in.

#include <array>
#include <string>

#include "engine/Vec3.h"
#include "flow/GameManager.h"
#include "flow/StorePage.h"
#include "kit/SceneController.h"

namespace game {

class Level5 : public SceneController {
    SK_BEHAVIOUR(Level5)
public:
    /// The table item whose turn it is, 1 to 6; 0 before the first and after the last.
    int counterw = 0;
    /// The game's store page, opened by "Rate" (configuration, set in the scene data).
    std::string storePage = kStorePage;

    void onStart() override;

    // Steps, called by name by delayed calls, tween completions and button messages, or
    // directly by the drag handles.
    void addDrag();
    void Step20();
    void SettingStart();
    void AddDrag1();
    void HandBack();
    void Again();
    void BtnsCome();
    void clickHome();
    void clickReply();
    /// "Rate": the parents' gate first, then clickRate.
    void askRate();
    void clickRate();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

    /// Number of table items, and of board pieces.
    static constexpr int kItems = 6;
    static constexpr int kPieces = 12;

    /// Where an end button comes to rest, and how long after the others it sets off.
    struct EndButton {
        const char* name;
        engine::Vec2 at;
        float delay;
    };
    /// The end buttons stand in a column right of the board and the table, so they hide nothing
    /// the child has just filled.
    static constexpr std::array<EndButton, 3> kEndButtons{{{"Home", {3.85f, 1.05f}, 0.0f},
                                                           {"Reply", {3.85f, -0.15f}, 1.0f},
                                                           {"Rate", {3.85f, -1.35f}, 0.5f}}};

    /// Whether it is table item `Item`'s turn (`GameManager::Counterw`): asked by Level5Drag.
    template <int Item>
    bool itsTurn() const {
        return GameManager::Instance(engine()).Counterw == Item;
    }

private:
    /// The hand's 1 s trip to x (its height stays), then `then`; at once when there is no hand.
    void moveHand(float x, void (Level5::*then)());
    bool toldNoHand_ = false;
};

}  // namespace game
