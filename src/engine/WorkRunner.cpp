#include "engine/WorkRunner.h"

#include <exception>

#include "engine/GameCodeFailures.h"

namespace engine {

bool WorkRunner::runSlice(Posted& posted) {
    try {
        return posted.job();
    } catch (...) {
        const std::string why = GameCodeFailures::describe(std::current_exception());
        if (posted.failed) {
            try {
                posted.failed(why);
            } catch (...) {  // a failure hook has nobody left to tell: the job is over either way
            }
        }
        return true;
    }
}

}  // namespace engine
