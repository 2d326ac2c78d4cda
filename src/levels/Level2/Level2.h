#pragma once
// The first scene of level 2: nine pieces of rubbish lie around the kitchen and the child drags
// each into the dustbin, in any order. A piece that reaches the bin becomes part of it, spins and
// sinks in; when the bin holds all nine, "Next" leads on to the dish washing.

#include "engine/Object.h"
#include "kit/SceneController.h"

namespace game {

class Level2 : public SceneController {
    SK_BEHAVIOUR(Level2)
public:
    bool check = false;  ///< the level's end has been handled

    void onStart() override;

    /// A moment after the start: all nine pieces may be dragged, and pulse.
    void AddDrag1();
    /// A piece just dropped into the bin: it spins and sinks to the bottom.
    void T1Move(engine::Object& piece);
    /// All nine are in: "Next" comes in.
    void NextCome();
    /// "Next": on to the dish washing.
    void clickNext();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

protected:
    /// The end of the level, once the bin holds exactly nine pieces.
    void everyFrame() override;
};

}  // namespace game
