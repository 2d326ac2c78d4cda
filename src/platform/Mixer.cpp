#include "platform/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/SoundBank.h"

namespace platform {

namespace {

constexpr int kSampleRate = 44100;  // the rate the sound bank's clips are designed at
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a tap to feel immediate
constexpr int kInitialChannels = 32;
// More simultaneous sounds than this means sources are being left playing; the oldest give way.
constexpr int kMaxChannels = 128;
// Clips longer than this (the music) render on the worker so the window opens without waiting.
constexpr double kBackgroundRenderSeconds = 4.0;

int mixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also catches NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

struct Clip {
    bool loop = false;            // the clip itself loops, whatever the source says
    bool ready = false;           // false while the worker is still rendering it
    std::vector<Sint16> samples;  // interleaved for the device; the chunk points into it
    Mix_Chunk* chunk = nullptr;   // null when the clip rendered empty or could not be loaded
    std::string problem;          // why a ready clip has no chunk
};

struct Sounding {
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    int channel = -1;  // -1 while the clip is still rendering
    std::uint64_t startOrder = 0;
};

}  // namespace

// Everything below is shared with the render worker and guarded by `mutex`; every Mix_* call
// is made with it held, so the worker can start a voice that waited for the music.
struct Mixer::Impl {
    Impl(const engine::SoundBank& soundBank, engine::Log& logSink, int rate, int channels)
        : bank(soundBank), log(logSink), deviceRate(rate), deviceChannels(channels) {}

    const engine::SoundBank& bank;
    engine::Log& log;  // main thread only: the worker queues its lines in `unwritten`
    const int deviceRate;
    const int deviceChannels;

    std::mutex mutex;
    std::map<std::string, Clip, std::less<>> clips;
    std::unordered_map<std::uint64_t, Sounding> voices;
    std::vector<int> freeChannels;
    int channelCount = 0;
    std::uint64_t nextStartOrder = 0;
    bool paused = false;
    bool muted = false;
    bool closing = false;
    std::set<std::string, std::less<>> reported;
    std::vector<std::string> unwritten;
    std::thread worker;

    /// Renders the short clips now and starts the worker on the long ones.
    void start() {
        std::vector<std::string> background;
        std::lock_guard lock(mutex);
        growChannels(kInitialChannels);
        for (const std::string& name : bank.names()) {
            const engine::ClipInfo* info = bank.find(name);
            Clip& clip = clips[name];
            clip.loop = info->loop;
            if (info->lengthSeconds > kBackgroundRenderSeconds) {
                background.push_back(name);
            } else {
                clip.samples = render(name);
                makeReady(clip);
            }
        }
        if (!background.empty()) {
            worker =
                std::thread([this, names = std::move(background)] { renderInBackground(names); });
        }
    }

    void renderInBackground(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            std::vector<Sint16> samples = render(name);
            std::lock_guard lock(mutex);
            if (closing) return;
            Clip& clip = clips.find(name)->second;
            clip.samples = std::move(samples);
            makeReady(clip);
            startWaitingVoices(name);
        }
    }

    /// The bank renders mono; every device channel gets the same samples.
    std::vector<Sint16> render(const std::string& name) const {
        const std::vector<std::int16_t> mono = bank.render(name, deviceRate);
        std::vector<Sint16> out(mono.size() * static_cast<std::size_t>(deviceChannels));
        for (std::size_t i = 0; i < mono.size(); ++i) {
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i) * deviceChannels,
                        deviceChannels, mono[i]);
        }
        return out;
    }

    void makeReady(Clip& clip) {
        clip.ready = true;
        if (clip.samples.empty()) {
            clip.problem = "it renders no samples";
            return;
        }
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(Sint16)));
        if (clip.chunk == nullptr) clip.problem = SDL_GetError();
    }

    void startWaitingVoices(const std::string& clipName) {
        // Starting a voice can reclaim others, so pick the waiting ones before starting any.
        std::vector<std::uint64_t> waiting;
        for (const auto& [voice, sounding] : voices) {
            if (sounding.channel < 0 && sounding.clip == clipName) waiting.push_back(voice);
        }
        const Clip& clip = clips.find(clipName)->second;
        for (std::uint64_t voice : waiting) startVoice(voice, clip);
    }

    void play(std::uint64_t voice, const std::string& clipName, bool loop, float volume) {
        const auto clip = clips.find(clipName);
        if (clip == clips.end()) {
            release(voice);  // the voice now plays a clip that does not exist: silence
            reportOnce(clipName, "audio: unknown clip '" + clipName + "'");
            return;
        }
        Sounding& sounding = voices[voice];
        sounding.clip = clipName;
        sounding.loop = loop || clip->second.loop;
        sounding.volume = volume;
        sounding.startOrder = nextStartOrder++;
        if (clip->second.ready) {
            startVoice(voice, clip->second);
        } else {
            freeChannelOf(sounding);  // a previous clip of this voice stops; the new one waits
        }
    }

    void startVoice(std::uint64_t voice, const Clip& clip) {
        Sounding& sounding = voices.find(voice)->second;
        if (clip.chunk == nullptr) {
            reportOnce(sounding.clip,
                       "audio: clip '" + sounding.clip + "' cannot sound: " + clip.problem);
            release(voice);
            return;
        }
        if (sounding.channel < 0) sounding.channel = takeChannel();
        if (sounding.channel < 0) {
            release(voice);
            return;
        }
        Mix_Volume(sounding.channel, muted ? 0 : mixVolume(sounding.volume));
        // A channel that is still sounding is halted by this call and starts over.
        if (Mix_PlayChannel(sounding.channel, clip.chunk, sounding.loop ? -1 : 0) < 0) {
            release(voice);
            return;
        }
        // Mix_Pause(-1) only holds the channels that were playing at the time.
        if (paused) Mix_Pause(sounding.channel);
    }

    void release(std::uint64_t voice) {
        const auto found = voices.find(voice);
        if (found == voices.end()) return;
        freeChannelOf(found->second);
        voices.erase(found);
    }

    void freeChannelOf(Sounding& sounding) {
        if (sounding.channel < 0) return;
        Mix_HaltChannel(sounding.channel);
        freeChannels.push_back(sounding.channel);
        sounding.channel = -1;
    }

    /// A free channel, or -1 when the mixer has none at all.
    int takeChannel() {
        if (freeChannels.empty()) reclaimFinished();
        if (freeChannels.empty() && channelCount < kMaxChannels) {
            growChannels(std::clamp(channelCount * 2, kInitialChannels, kMaxChannels));
        }
        if (freeChannels.empty()) giveWayOldest();
        if (freeChannels.empty()) return -1;
        const int channel = freeChannels.back();
        freeChannels.pop_back();
        return channel;
    }

    void growChannels(int count) {
        const int allocated = Mix_AllocateChannels(count);
        for (int channel = allocated - 1; channel >= channelCount; --channel) {
            freeChannels.push_back(channel);
        }
        channelCount = std::max(channelCount, allocated);
    }

    // A clip that has played to its end keeps its channel until a new voice needs one.
    void reclaimFinished() {
        for (auto it = voices.begin(); it != voices.end();) {
            const int channel = it->second.channel;
            if (channel >= 0 && Mix_Playing(channel) == 0) {
                freeChannels.push_back(channel);
                it = voices.erase(it);
            } else {
                ++it;
            }
        }
    }

    void giveWayOldest() {
        auto oldest = voices.end();
        for (auto it = voices.begin(); it != voices.end(); ++it) {
            if (it->second.channel < 0) continue;
            if (oldest == voices.end() || it->second.startOrder < oldest->second.startOrder) {
                oldest = it;
            }
        }
        if (oldest != voices.end()) release(oldest->first);
    }

    void setMuted(bool mute) {
        muted = mute;
        for (const auto& [voice, sounding] : voices) {
            if (sounding.channel >= 0) {
                Mix_Volume(sounding.channel, mute ? 0 : mixVolume(sounding.volume));
            }
        }
    }

    void reportOnce(const std::string& clipName, std::string line) {
        if (reported.insert(clipName).second) unwritten.push_back(std::move(line));
    }

    /// Called on the main thread at the end of every public call.
    void writeReports() {
        for (std::string& line : unwritten) log.write(std::move(line));
        unwritten.clear();
    }

    void shutDown() {
        {
            std::lock_guard lock(mutex);
            closing = true;
            Mix_HaltChannel(-1);
            voices.clear();
        }
        if (worker.joinable()) worker.join();
        for (auto& [name, clip] : clips) {
            if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
    }
};

Mixer::Mixer(const engine::SoundBank& bank, engine::Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.write(std::string("audio: no sound device: ") + SDL_GetError());
        return;
    }
    // The sample format is fixed because the chunks are raw samples; rate and channel count may
    // follow the hardware, and the clips are rendered to whatever the device settles on.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        log.write(std::string("audio: no sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    impl_ = std::make_unique<Impl>(bank, log, rate, channels);
    impl_->start();
    open_ = true;
}

Mixer::~Mixer() {
    if (impl_ == nullptr) return;
    impl_->shutDown();
    impl_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::play(std::uint64_t voice, const std::string& clip, bool loop, float volume) {
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    impl_->play(voice, clip, loop, volume);
    impl_->writeReports();
}

void Mixer::stop(std::uint64_t voice) {
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    impl_->release(voice);
    impl_->writeReports();
}

void Mixer::setPaused(bool paused) {
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    impl_->paused = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
    impl_->writeReports();
}

void Mixer::setMuted(bool muted) {
    muted_ = muted;
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    impl_->setMuted(muted);
    impl_->writeReports();
}

}  // namespace platform
