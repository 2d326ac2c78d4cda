#pragma once
// The way every cleaning tool is held, written once: while the finger holds it the tool is drawn
// above everything (250) at depth 0 with its tweens paused, its sound and particles run, and the
// markers beside the spots show which ones still need it. Let go anywhere, it flies back to where
// it was parked, falls silent and the markers go out. Each tool gives its values as a ToolValues.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kit/cleaning/AlphaRule.h"
#include "kit/drag/PublicEventDrag.h"

namespace game {

/// What differs between the cleaning tools while they are held.
struct ToolValues {
    std::string tool;       ///< the tool's object; the others carrying the class only lift
    std::string spots;      ///< the spots its markers watch: "stain", "buble" or "support"
    AlphaRule pressMarks;   ///< marker i shown on press where spot i passes this
    AlphaRule dragMarks;    ///< and on every drag step after
    std::string sound;      ///< started on press, stopped on release ("" for none)
    std::string particles;  ///< likewise, a particle system ("" for none)
    /// The spots the tool's job is done on (one or two kinds, lying on each other) once every
    /// one passes `done`: the level waits for that, and the idle hint leads the tool to the
    /// first spot that does not pass yet.
    std::array<const char*, 2> work{};
    AlphaRule done;
};

class CleaningToolDrag : public PublicEventDrag {
public:
    static constexpr int kHeldSortingOrder = 250;

    const ToolValues& values() const { return values_; }

protected:
    explicit CleaningToolDrag(ToolValues values);

    void pressWork() override;
    void dragWork() override;
    void releaseWork() override;
    /// Where the tool must be for its working end to be on the first spot still to do.
    std::optional<engine::Vec2> hintTarget() const override;
    /// Where its working end overlaps that spot.
    std::optional<DropBox> dropBox() const override;
    /// Its working end is on some spot still to do.
    bool atTarget() const override;
    bool rubbedAtTarget() const override { return true; }

private:
    bool isTool() const { return object().name() == values_.tool; }
    /// The working end, "<tool>Collider", or nullptr.
    const engine::Object* workingEnd() const;
    /// The spots still to do, in the order the hint leads to them.
    std::vector<const engine::Object*> spotsToDo() const;

    ToolValues values_;
    std::string workingEnd_;  // the tool's "<tool>Collider", named once
};

}  // namespace game
