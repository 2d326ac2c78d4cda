/*
 * Puts the gate's two numbers into its English message: 7 and 8 give "What is 7 × 8?".
 */
#include "flow/GrownUpTexts.h"

#include <vector>

#include "engine/text/Texts.h"

namespace game::texts {

std::string gateQuestion(int a, int b) {
    return engine::Texts::format(kGateQuestion, std::vector{std::to_string(a), std::to_string(b)});
}

}  // namespace game::texts
