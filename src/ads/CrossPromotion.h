#pragma once
// Shows one of the scene's cross-promotion panels when a control asks for it.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace game {

class CrossPromotion : public engine::Behaviour {
    SK_BEHAVIOUR(CrossPromotion)
public:
    /// The panels, inactive until shown.
    std::vector<engine::ObjectRef> AdsArray;

    /// The control that offers another game: the parents' gate first, then CallCrossPromoAd.
    void askCrossPromoAd();
    /// Activates a panel drawn at random from the first one (so always the first one).
    void CallCrossPromoAd();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;
};

}  // namespace game
