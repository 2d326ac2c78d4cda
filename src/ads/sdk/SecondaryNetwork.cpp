/*
 * Plays out a second simulated ad network that is driven by placement ids and listeners instead of
 * ad objects. Initialize opens the way for Load, which moves a placement from Loading to Loaded or
 * Failed, and Show takes a Loaded one through Showing to Shown. The placements_ map carries that
 * state between calls, and the delayed callbacks read it again when they run. Answers go out
 * through the host's timer rather than from inside the call, and heard() is asked about the
 * listener just before it is used.
 */
#include "ads/sdk/SecondaryNetwork.h"

#include "ads/sdk/AdNetworks.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game::sdk {

void SecondaryNetwork::log(const std::string& line) {
    host_->engine().log().write(line);
}

// Replaces the whole category: entries from an earlier call with the same category are not merged
// in.
void SecondaryNetwork::SetMetaData(const MetaData& metaData) {
    metaData_[metaData.category] = metaData.entries;
}

// The id and test mode are stored before the answer is scheduled, so the dump shows them even when
// the network never answers. An empty id fails after initSeconds with "no game id", whatever
// initFails says.
void SecondaryNetwork::Initialize(const std::string& gameId, bool testMode,
                                  InitializationListener* listener) {
    if (starting_ || initialised_) return;
    const NetworkSettings& s = host_->config().secondary;
    gameId_ = gameId;
    testMode_ = testMode;
    log("Secondary ads: starting with game id " + gameId);
    if (!s.answers) return;
    starting_ = true;
    host_->after(s.initSeconds, [this, listener, fails = s.initFails || gameId.empty()] {
        // Cleared on failure too, which lets a later Initialize try again.
        starting_ = false;
        if (fails) {
            if (heard(listener))
                listener->OnInitializationFailed(
                    InitializationError::Internal,
                    gameId_.empty() ? "no game id" : "the network could not start");
            return;
        }
        // Set ahead of the listener call, so a Load made from inside it is accepted.
        initialised_ = true;
        if (heard(listener)) listener->OnInitializationComplete();
    });
}

void SecondaryNetwork::Load(const std::string& placementId, const AdAudience& audience,
                            LoadListener* listener) {
    const NetworkSettings& s = host_->config().secondary;
    const auto format = host_->config().secondaryPlacements.find(placementId);
    // An id missing from the config is admitted under the plain label "placement"; if the load
    // goes ahead, it is answered with NotFound after the delay.
    const std::string kind =
        format != host_->config().secondaryPlacements.end() ? format->second : "placement";
    if (!host_->admit(name(), kind, placementId, audience)) {
        host_->after(0.0, [this, placementId, listener] {
            if (heard(listener))
                listener->OnFailedToLoad(placementId, LoadError::InvalidArgument,
                                         "refused: the request does not say who the ad is for");
        });
        return;
    }
    if (!initialised_) {
        host_->after(0.0, [this, placementId, listener] {
            if (heard(listener))
                listener->OnFailedToLoad(placementId, LoadError::NotInitialized,
                                         "the network has not started");
        });
        return;
    }
    auto it = placements_.find(placementId);
    // Loading over a placement on the screen would overwrite Showing, so the request ends here and
    // the listener gets no answer.
    if (it != placements_.end() && it->second == Placement::Showing) return;
    // Reloading a Loaded placement puts it back to Loading, so Show reports NotReady until the new
    // answer arrives.
    placements_[placementId] = Placement::Loading;
    host_->after(s.loadSeconds, [this, placementId, listener, fills = s.fills] {
        auto p = placements_.find(placementId);
        // If two loads are asked before the first answer, that answer settles the placement and
        // the second finds it no longer Loading, so it changes and reports nothing.
        if (p == placements_.end() || p->second != Placement::Loading) return;
        const auto& formats = host_->config().secondaryPlacements;
        LoadError error = LoadError::Internal;
        // An empty reason means success. For a known placement while offline, why becomes "no
        // connection", error stays Internal and the state becomes Failed.
        std::string why;
        if (!formats.count(placementId)) {
            error = LoadError::NotFound;
            why = "no such placement";
        } else if (!host_->online()) {
            why = "no connection";
        } else if (!fills) {
            error = LoadError::NoFill;
            why = "no fill";
        }
        // Stored even when the listener is no longer heard, and before it is told, so a Show
        // called from OnAdLoaded finds the placement Loaded.
        p->second = why.empty() ? Placement::Loaded : Placement::Failed;
        if (!heard(listener)) return;
        if (why.empty())
            listener->OnAdLoaded(placementId);
        else
            listener->OnFailedToLoad(placementId, error, why);
    });
}

// Accepts just a Loaded placement, so one that has been shown needs a new Load first.
void SecondaryNetwork::Show(const std::string& placementId, ShowListener* listener) {
    auto fail = [&](ShowError error, const std::string& why) {
        // Captures by value, since the caller's id and the local reason may be gone when the timer
        // fires.
        host_->after(0.0, [this, placementId, listener, error, why] {
            if (heard(listener)) listener->OnShowFailure(placementId, error, why);
        });
    };
    if (!initialised_) return fail(ShowError::NotInitialized, "the network has not started");
    auto it = placements_.find(placementId);
    if (it == placements_.end() || it->second != Placement::Loaded)
        return fail(ShowError::NotReady, "placement " + placementId + " is not ready");
    const auto format = host_->config().secondaryPlacements.find(placementId);
    const bool rewarded =
        format != host_->config().secondaryPlacements.end() && format->second == "rewarded";
    // Everything the show reports reaches the listener on a later frame update, after the game
    // has come back from under the ad.
    FullScreenAd ad{
        .rewarded = rewarded,
        .network = "secondary",
        .unit = placementId,
        .test = testMode_,
        .rewardSeconds = host_->config().rewardedSeconds,
        .onReward = [this] { ++host_->counts.rewardsEarned; },
        .onClosed =
            [this, placementId, listener](bool completed) {
                // Takes effect as soon as the ad closes, while the listener hears of it through
                // the timer; by then the placement can be loaded again.
                placements_[placementId] = Placement::Shown;
                host_->after(0.0, [this, placementId, listener, completed] {
                    if (heard(listener))
                        listener->OnShowComplete(placementId, completed ? ShowCompletion::Completed
                                                                        : ShowCompletion::Skipped);
                });
            },
        .onClick =
            [this, placementId, listener] {
                host_->after(0.0, [this, placementId, listener] {
                    if (heard(listener)) listener->OnShowClick(placementId);
                });
            },
    };
    // A refusal by the screen leaves the placement Loaded, so it can be shown later without
    // another load.
    if (!host_->screen().showFullScreen(std::move(ad)))
        return fail(ShowError::AlreadyShowing, "another ad is on the screen");
    it->second = Placement::Showing;
    ++(rewarded ? host_->counts.rewardedShown : host_->counts.interstitialsShown);
    host_->after(0.0, [this, placementId, listener] {
        if (heard(listener)) listener->OnShowStart(placementId);
    });
}

nlohmann::ordered_json SecondaryNetwork::describe() {
    // Indexed by the numeric value of Placement, so the order here must follow the enum's; adding
    // or moving a state means changing both.
    static const char* kNames[] = {"loading", "loaded", "failed", "showing", "shown"};
    nlohmann::ordered_json placements = nlohmann::ordered_json::object();
    for (const auto& [id, state] : placements_) placements[id] = kNames[static_cast<int>(state)];
    return {{"initialised", initialised_},
            {"gameId", gameId_},
            {"testMode", testMode_},
            {"metaData", metaData_},
            {"placements", placements}};
}

}  // namespace game::sdk
