#pragma once
// Plate washing, the first chore of level 1: two dirty plates washed at the sink, one after the
// other, then "Next" leads to the drying machine. The script is the washing levels' own
// (WashingLevel); this level reaches its bubble layers through the two fields set in the scene.

#include "engine/ObjectRef.h"
#include "levels/Washing/WashingLevel.h"

namespace game {

class Level1 : public WashingLevel {
    SK_BEHAVIOUR(Level1)
public:
    Level1();

    // Field names are the game's own; the scene sets them to "Bubble1" and "Bubble2".
    engine::ObjectRef Bubble1;
    engine::ObjectRef Bubble2;

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

protected:
    bool addHandle(const std::string& name) override;
    engine::Object* bubble(int which) const override;
};

}  // namespace game
