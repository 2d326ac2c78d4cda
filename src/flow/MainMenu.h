#pragma once
// The main menu (build index 0): starts the ad networks and the music, lets a drop glide, and
// offers "Play", "Rate", the privacy policy, the parents' corner and, on the back key, the exit
// pop-up, whose "Yes" is held for 1.5 s. "Rate" and the parents' corner ask a grown-up first
// (the parents' gate). What the back key does is BackKey's: the open panel closes first.

#include <string>

#include "engine/ObjectRef.h"
#include "engine/tween/TweenId.h"
#include "flow/StorePage.h"
#include "kit/SceneController.h"

namespace game {

class MainMenu : public SceneController {
    SK_BEHAVIOUR(MainMenu)
public:
    /// The privacy-policy panel; inactive until opened.
    engine::ObjectRef Policy;
    /// The button that closes the panel; shown and hidden with it.
    engine::ObjectRef CloseBtns;
    /// The back key may bring the exit pop-up in (not while the policy panel is open).
    bool check = false;
    /// The game's store page, opened by "Rate".
    std::string storePage = kStorePage;
    /// The parents' corner panel; inactive until a grown-up opens it.
    engine::ObjectRef parentsCorner;

    void onStart() override;

    void clickPlay();
    /// The child's own button (with several children): who plays is asked again.
    void WhoPlays();
    /// "Rate": the parents' gate first, then clickRate.
    void askRate();
    void clickRate();
    /// The back key with no panel open: the exit pop-up slides in (not in a browser page, where
    /// the game cannot quit; nor while the policy panel is open).
    void ExitPopUp();
    /// The exit pop-up's "Yes", once held for 1.5 s: the game ends.
    void Yes();
    void No();
    void PrivacyPolicy();
    void CloseBtn();
    /// "ParentsButton": the parents' gate first, then openParentsCorner.
    void askParentsCorner();
    void openParentsCorner();
    void closeParentsCorner();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    /// The exit pop-up holds the presses while it is in (a panel), and not once it goes.
    void setPopShown(bool shown) const;
    /// Enables or disables "Play", "Rate", "PrivacyPolicies" and "ParentsButton" together; they
    /// stay off while the parents' corner covers them.
    void setMenuButtons(bool enabled) const;
    bool cornerOpen() const;
    /// Slides the exit pop-up to `to` (world units).
    void slidePop(engine::Vec3 to);

    engine::TweenId popSlide_;
};

}  // namespace game
