#pragma once
// The kitchen-cleaning level: five tools clean the worktop one after another. The brush scrubs
// the five stains to half, the cleaner spray lays foam on them, the second brush works the foam
// into bubbles, the water spray rinses stains and bubbles away and leaves drops, and the towel
// wipes the drops. Each tool flies in, pulses until it is used, and is taken away with a cheer
// once the spots it changes are done; then "Next" unlocks level 4.

#include "kit/SceneController.h"

namespace game {

class Level3 : public SceneController {
    SK_BEHAVIOUR(Level3)
public:
    // Field names are the game's own: a step's completion has run (at most once).
    bool check1 = false;  ///< brush
    bool check2 = false;  ///< cleaner spray
    bool check3 = false;  ///< second brush
    bool check4 = false;  ///< water spray

    void onStart() override;

    // Steps, called by name (tween completions, delayed calls, the "Next" button) or, for
    // ClothOut, by the towel's handle.
    void AddDrag1();
    void CleanerCome();
    void AddDrag2();
    void Brush2Come();
    void AddDrag3();
    void WaterSprayCome();
    void AddDrag4();
    void ClothCome();
    void AddDrag5();
    void ClothOut();
    void NextCome();
    void clickNext();

    const engine::MethodTable& methods() const override;

protected:
    /// The four step checks, in order.
    void everyFrame() override;

private:
    struct Step;
    /// False when a sprite or the tool is missing: the remaining checks wait for the next frame.
    bool check(const Step& step);
    /// Brings a tool to its place beside the worktop; `then` makes it draggable on arrival.
    void bringIn(const char* tool, void (Level3::*then)(), float delay = 0.3f);
};

}  // namespace game
