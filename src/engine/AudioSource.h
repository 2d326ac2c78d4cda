#pragma once
// A sound player on a scene object. Its playing state runs on game time (so headless runs repeat
// exactly); the platform's mixer mirrors it.

#include <string>

#include "engine/ObjectId.h"

namespace engine {

class AudioSystem;

class AudioSource {
public:
    std::string clip;  ///< sound name from data/sounds.json
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    /// Starts the clip from its beginning (restarts it when it is already playing).
    void play();
    /// Stops the clip at once.
    void stop();
    /// True from play() until stop() or until the clip's length has passed (never ends when
    /// looping).
    bool isPlaying() const;

    /// Called by the engine when the component is created, to connect it to the mixer state.
    void attach(AudioSystem& system, ObjectId owner) {
        system_ = &system;
        owner_ = owner;
    }

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    ObjectId owner_;
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace engine
