#pragma once
// The working end of a brush or of the cleaner spray: while its trigger overlaps a spot of its
// kind it changes the spot's alpha by a fixed step per physics step, with its sound, until the
// spot is done; then it switches the spot's collider off, so the spot no longer reacts to it.
// Each tool gives its values as a RubValues.

#include <string>

#include "kit/LevelBehaviour.h"
#include "kit/cleaning/AlphaRule.h"

namespace game {

struct RubValues {
    std::string self;   ///< the trigger object this works on ("BrushCollider"); others do nothing
    std::string tag;    ///< the spots it works on; every other collider is ignored
    AlphaRule done;     ///< a spot is finished once its alpha passes this
    float step = 0.0f;  ///< added to the alpha on every contact step until then
    std::string sound;  ///< played (unless playing) while rubbing, stopped at a finished spot
    std::string endSound;    ///< stopped when an overlap with a spot ends
    bool logsBegin = false;  ///< writes "ehehheh" when an overlap with a spot begins
};

class SpotRubbing : public LevelBehaviour {
public:
    void onContactBegin(engine::Object& other) override;
    void onContactStay(engine::Object& other) override;
    void onContactEnd(engine::Object& other) override;

    const RubValues& values() const { return values_; }

protected:
    explicit SpotRubbing(RubValues values) : values_(std::move(values)) {}

private:
    bool mine(const engine::Object& other) const;
    void rub(engine::Object& spot) const;

    RubValues values_;
};

}  // namespace game
