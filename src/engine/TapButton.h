#pragma once
// Sprite-toolkit button: a press and release over its object sends a message by name.

#include <string>

namespace engine {

struct TapButton {
    bool enabled = true;
    std::string message;  ///< method name called on the target object's behaviours
    std::string target;   ///< name of the target object, found when the message is sent
};

}  // namespace engine
