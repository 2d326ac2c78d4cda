// The desktop's data folder holds every catalogue: nothing is fetched.

#include "platform/Locales.h"

namespace platform {

std::function<void(const std::string&)> catalogueFetch(std::function<void()> /*arrived*/) {
    return {};
}

}  // namespace platform
