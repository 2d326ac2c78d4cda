#pragma once
// The washing script shared by the plate-washing and dish-washing controllers: two items, one
// after the other, go into the sink, get water, soap, a scrub and a rinse, and onto the rack;
// then "Next" slides in. The steps chain by name (delayed calls, tween completions, the tap's
// message); the drag handle (WashingDrag) calls TapOn, RotateCleaner, SpongeBack and
// WashingStart directly. Each level is a subclass that names itself and gives its values.

#include "engine/Routine.h"
#include "kit/SceneController.h"
#include "levels/Washing/WashingValues.h"

namespace game {

class WashingLevel : public SceneController {
public:
    // Field names are the game's own.
    std::int32_t counter = 0;   ///< the item being washed: 1 or 2 (3, then 0, when both are done)
    std::int32_t counter2 = 0;  ///< taps on the tap for the current item

    void onStart() override;

    // The steps, in the order they come for one item; the names are the ones scene data,
    // delayed calls, completions and the drag handle use.
    void WashingStart();
    void AddDrag1();
    void TapOn();
    void clickTap();
    void TapOff();
    void AddDragOnSoap();
    void RotateCleaner();
    void SoapDrop();
    void RotateCleanerback();
    void AddDragOnSponge();
    void SpongeBack();
    void WashingPaltes();
    /// The bubble fade after the rinse, started by the second tap.
    engine::Routine A();
    void TapOffPlate2();
    void AddDrag2();
    /// The same as WashingStart; the level's own script never calls it.
    void StartAgain() { WashingStart(); }
    void NextCome();
    void clickNext();

protected:
    explicit WashingLevel(const WashingValues& values) : values_(values) {}

    /// Adds the level's own drag handle and the pulse to the named item; false when it is missing.
    virtual bool addHandle(const std::string& name) = 0;
    /// The bubble layer 1 or 2 that the rinse fades; by name unless a level says otherwise.
    virtual engine::Object* bubble(int which) const;

private:
    std::string currentItem() const;
    void logTapCount() const;
    void runWater(bool on) const;

    const WashingValues& values_;
};

/// The method table of a washing controller, listing its steps under their own names.
template <class Level>
engine::MethodTable washingMethods() {
    return {SK_METHOD(Level, WashingStart),
            SK_METHOD(Level, AddDrag1),
            SK_METHOD(Level, TapOn),
            SK_METHOD(Level, clickTap),
            SK_METHOD(Level, TapOff),
            SK_METHOD(Level, AddDragOnSoap),
            SK_METHOD(Level, RotateCleaner),
            SK_METHOD(Level, SoapDrop),
            SK_METHOD(Level, RotateCleanerback),
            SK_METHOD(Level, AddDragOnSponge),
            SK_METHOD(Level, SpongeBack),
            SK_METHOD(Level, WashingPaltes),
            SK_METHOD(Level, A),
            SK_METHOD(Level, TapOffPlate2),
            SK_METHOD(Level, AddDrag2),
            SK_METHOD(Level, StartAgain),
            SK_METHOD(Level, NextCome),
            SK_METHOD(Level, clickNext)};
}

}  // namespace game
