/*
 * Passes each source's play and stop to the mixer while the playing state is worked out from the
 * game clock, so what the game sees never depends on what the mixer reports.
 */
#include "engine/AudioSystem.h"

#include "engine/audio/SoundBank.h"

namespace engine {

namespace {
std::uint64_t voiceOf(ObjectId id) {
    // Generation fills the upper half: generation 2, index 5 gives 0x200000005, so a reused index
    // with a new generation gets its own voice.
    return (std::uint64_t{id.generation} << 32) | id.index;
}
}  // namespace

void AudioSource::play() {
    if (system_ != nullptr) system_->play(*this);
}
void AudioSource::stop() {
    if (system_ != nullptr) system_->stop(*this);
}
bool AudioSource::isPlaying() const {
    return system_ != nullptr && system_->isPlaying(*this);
}

float AudioSystem::heardVolume(const AudioSource& source) const {
    return gain_ ? source.volume * gain_(source.clip) : source.volume;
}

void AudioSystem::play(AudioSource& source) {
    source.playing_ = true;
    source.startedAt_ = now_();
    output_->play(voiceOf(source.owner_), source.clip, source.loop, heardVolume(source));
}

void AudioSystem::resend(const AudioSource& source) {
    output_->play(voiceOf(source.owner_), source.clip, source.loop, heardVolume(source));
}

void AudioSystem::stop(AudioSource& source) {
    if (!source.playing_) return;
    source.playing_ = false;
    output_->stop(voiceOf(source.owner_));
}

void AudioSystem::playOwn(const std::string& clip) {
    const float volume = gain_ ? gain_(clip) : 1.0f;
    output_->play(kOwnVoice, clip, false, volume);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    if (!source.playing_) return false;
    if (source.loop) return true;
    const ClipInfo* info = bank_ != nullptr ? bank_->find(source.clip) : nullptr;
    if (info == nullptr) return false;  // an unknown clip never sounds
    if (info->loop) return true;
    // playing_ stays true after a clip runs out, until stop() clears it, so the end is computed:
    // started at 10.0 with length 1.5, it plays until just before 11.5.
    return now_() - source.startedAt_ < info->lengthSeconds;
}

}  // namespace engine
