#pragma once
// Level 4, the pipe repair: the old pipe under the sink leaks until the child taps it away, puts
// the new pipe and its two screws in place, drills both screws in with the screwdriver and rubs
// glue over the joint; then "Next" slides in, opens level 5 and goes back to the selection.
// Each tool flies in when the previous step is done and becomes draggable when it arrives.

#include "flow/GameManager.h"
#include "kit/SceneController.h"

namespace game {

class Level4 : public SceneController {
    SK_BEHAVIOUR(Level4)
public:
    void onStart() override;

    // Steps, called by name by tween completions, delayed calls and button messages, or
    // directly by Level4Drag when a tool lands.
    void clickPipe();
    void NewPipeCome();
    void AddDrag1();
    void ScrewCome();
    void AddDrag2();
    void ScrewCome2();
    void AddDrag3();
    void ScrewDriver();
    void AddDrag4();
    void Apply1();
    void Stop1();
    void Reposition();
    void AddDrag5();
    void Apply2();
    void Stop2();
    void DriverOut();
    void GlueCome();
    void AddDrag6();
    void GlueOut();
    void NextCome();
    void clickNext();

    const engine::MethodTable& methods() const override;

    /// The screwdriver's turn at a screw (`GameManager::D1` or `D2`): it begins when the level
    /// sets the flag, and the driver's drop at that screw ends it. Asked by Level4Drag's rows.
    template <bool GameManager::*Turn>
    bool during() const {
        return GameManager::Instance(engine()).*Turn;
    }
    template <bool GameManager::*Turn>
    void end() {
        GameManager::Instance(engine()).*Turn = false;
    }

private:
    /// Makes a tool draggable (without the pulse: "Arrow1" shows which tool to take) and shows
    /// that cue.
    void offerTool(const char* name) const;
    /// The driver drills a screw in: it shakes, the screw sinks, and `stop` ends it after 2 s.
    void drill(const char* screw, void (Level4::*stop)());
    /// Ends the drilling, and `then` follows 0.3 s later.
    void stopDrilling(void (Level4::*then)());
};

}  // namespace game
