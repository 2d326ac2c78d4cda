#include "flow/GrownUpTexts.h"

namespace game::texts {

std::string gateQuestion(int a, int b) {
    return "What is " + std::to_string(a) + " × " + std::to_string(b) + "?";
}

std::string cornerSwitch(const char* name, bool on) {
    return std::string(name) + (on ? ": on" : ": off");
}

std::string dailyPlay(int minutes) {
    return minutes > 0 ? "Daily play: " + std::to_string(minutes) + " minutes"
                       : std::string("Daily play: no limit");
}

}  // namespace game::texts
