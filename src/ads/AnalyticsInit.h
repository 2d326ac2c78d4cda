#pragma once
// Readies the analytics service when the menu starts: asks it to check what it depends on and,
// once the answer is "available", keeps its default application and switches collection on.

#include "engine/Behaviour.h"

namespace game {

namespace sdk {
struct AnalyticsApp;
}

class AnalyticsInit : public engine::Behaviour {
    SK_BEHAVIOUR(AnalyticsInit)
public:
    /// The service's default application; null until the check said available.
    sdk::AnalyticsApp* app = nullptr;

    void onStart() override;
};

}  // namespace game
