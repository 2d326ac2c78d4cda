#pragma once
// The water spray's jet ("SprayCollider"). Over a stain it rinses: a first splash of 0.1 when the
// jet arrives, then every physics step 0.02 off the stain, 0.05 off the bubble spot with the
// stain's number, and 0.054 onto the water drops "drop1" (past 1 if it stays, so the towel has
// more to wipe). There is no stopping rule: the level takes the spray away when all is rinsed.
// The foam spot with the stain's number washes away with its bubbles: it shrinks as they fade,
// while its alpha keeps the record that the cleaner did its job.
// Foam and bubble spots the jet passes over stop reacting to the other tools; nothing else is
// touched, so the spray itself, the towel and the buttons keep working.

#include "kit/LevelBehaviour.h"

namespace game {

class WaterCollider : public LevelBehaviour {
    SK_BEHAVIOUR(WaterCollider)
public:
    static constexpr float kSplash = 0.1f;        ///< off a stain when the jet arrives on it
    static constexpr float kRinse = 0.02f;        ///< off a stain each step the jet stays
    static constexpr float kBubbleRinse = 0.05f;  ///< off the stain's bubble spot each step
    static constexpr float kDrops = 0.054f;       ///< onto "drop1" each step

    void onContactBegin(engine::Object& other) override;
    void onContactStay(engine::Object& other) override;

private:
    /// The spray's own jet, and only while a hand holds it (not on its glide home).
    bool mine() const;
    void rinse(engine::Object& stain) const;
};

}  // namespace game
