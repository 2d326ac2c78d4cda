#pragma once
// The loading scene that stands between any two scenes: its bar fills for four seconds while
// the big banner shows and a child pops bubbles (BubbleToy); at the middle an interstitial is
// asked for when the ads' placement allows one there (AdPlacement: between levels, at most one
// every 3 minutes, on an odd-numbered loading screen of the game), and then the scene
// GameManager::sceneNumber names opens.

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace game {

class loadingSCene : public engine::Behaviour {
    SK_BEHAVIOUR(loadingSCene)
public:
    /// Seconds each half of the bar takes.
    static constexpr float kHalfSeconds = 2.0f;

    /// The bar: a UI image whose fill runs from 0 to 1.
    engine::ObjectRef fillBar;
    /// The plain caption, and the one shown instead when the internet can be reached.
    engine::ObjectRef loading;
    engine::ObjectRef loadingAd;

    void onStart() override;
    /// A full bar waits while "Leave this level?" is asked: a grown-up's question is answered
    /// before the next scene opens under it.
    void onUpdate() override;

    /// The first half of the bar, from 0 to 0.5.
    void FillBarFilling();
    /// The second half, from where the bar is to 1.
    void ComplateLoading();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    void halfway();
    void full();
    void fillTo(float amount, void (loadingSCene::*then)());
    void showText(const engine::ObjectRef& text, bool shown) const;
    bool full_ = false;
};

}  // namespace game
