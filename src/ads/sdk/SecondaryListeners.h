/*
 * Declares the answers of the secondary network as three interfaces, one each for its start, its
 * loads and its shows. Load and show calls carry the placement id, so one listener can serve
 * several placements. A failure comes with a code to branch on and a message to read.
 */
#pragma once
// What the secondary ad network tells its listeners, and the listeners' interfaces: a behaviour
// that listens needs only these, not the network itself.

#include <string>

namespace game::sdk {

enum class InitializationError { Internal, InvalidArgument };
enum class LoadError { NoFill, NotInitialized, NotFound, InvalidArgument, Internal };
enum class ShowError { NotReady, NotInitialized, AlreadyShowing, Internal };
// Skipped is reported when the ad was closed before it completed.
enum class ShowCompletion { Completed, Skipped };

struct InitializationListener {
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};
struct LoadListener {
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnFailedToLoad(const std::string& placementId, LoadError error,
                                const std::string& message) = 0;
};
// A show that is refused gets OnShowFailure; one that the screen takes gets OnShowStart, and
// OnShowComplete after it closes.
struct ShowListener {
    virtual ~ShowListener() = default;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletion state) = 0;
};

}  // namespace game::sdk
