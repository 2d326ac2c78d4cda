#include "platform/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/audio/ClipStore.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/SoundBank.h"
#include "platform/MixBus.h"
#include "platform/Threads.h"

namespace platform {

namespace {

constexpr int kSampleRate = 44100;      // the rate the sound bank's clips are designed at
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: short enough for a tap to feel immediate

float levelOf(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN is silence too
}

// The device's voices are read by its thread; everything else changes them with it locked.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

struct Voice {
    std::string clip;
    engine::ReadyClip sound;                     // none while the clip is still rendering
    std::unique_ptr<engine::ClipStream> stream;  // a long clip's, synthesised as it plays
    bool loop = false;
    float volume = 1.0f;
    engine::ClipRole role = engine::ClipRole::Effect;
    int slot = -1;  // its place on the bus; -1 while it waits for its clip
    std::uint64_t startOrder = 0;
    std::chrono::steady_clock::time_point started;
};

}  // namespace

// Shared with the clip store's workers, which start the voices waiting for a clip they have
// rendered; `mutex` guards everything below it.
struct Mixer::Impl {
    Impl(const engine::SoundBank& soundBank, engine::Log& logSink)
        : bank(soundBank), log(logSink), bus(kMostVoices, kSampleRate), taken(kMostVoices, false) {}

    const engine::SoundBank& bank;
    engine::Log& log;  // main thread only: the workers queue their lines in `unwritten`
    SDL_AudioDeviceID device = 0;
    int rate = kSampleRate;
    MixBus bus;  // the device thread's

    std::mutex mutex;
    std::unordered_map<std::uint64_t, Voice> voices;
    std::vector<bool> taken;  // which places on the bus belong to a voice
    std::uint64_t nextStartOrder = 0;
    std::set<std::string, std::less<>> reported;
    std::vector<std::string> unwritten;
    std::unique_ptr<engine::ClipStore> store;

    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->bus.mix(reinterpret_cast<float*>(stream),
                                          static_cast<std::size_t>(bytes) / sizeof(float));
    }

    void play(std::uint64_t id, const std::string& clipName, bool loop, float volume) {
        const engine::ClipInfo* info = bank.find(clipName);
        if (info == nullptr) {
            release(id);  // the voice now plays a clip that does not exist: silence
            reportOnce(clipName, "audio: unknown clip '" + clipName + "'");
            return;
        }
        Voice& voice = voices[id];
        silence(voice);
        voice.clip = clipName;
        voice.loop = loop || info->loop;
        voice.volume = levelOf(volume);
        voice.role = info->role;
        voice.startOrder = nextStartOrder++;
        voice.stream.reset();
        voice.sound = store->request(clipName);
        if (voice.sound) start(id);
    }

    /// Called on the worker that rendered the clip.
    void clipReady(const std::string& clipName, const engine::ReadyClip& ready) {
        std::lock_guard lock(mutex);
        // Starting a voice can make others give way, so pick the waiting ones first.
        std::vector<std::uint64_t> waiting;
        for (const auto& [id, voice] : voices) {
            if (!voice.sound && voice.clip == clipName) waiting.push_back(id);
        }
        std::sort(waiting.begin(), waiting.end(), [this](std::uint64_t a, std::uint64_t b) {
            return voices.at(a).startOrder < voices.at(b).startOrder;
        });
        for (const std::uint64_t id : waiting) {
            const auto found = voices.find(id);
            if (found == voices.end()) continue;
            found->second.sound = ready;
            start(id);
        }
    }

    void start(std::uint64_t id) {
        Voice& voice = voices.find(id)->second;
        if (voice.sound.frames() == 0) {
            reportOnce(voice.clip,
                       "audio: clip '" + voice.clip + "' cannot sound: it renders no samples");
            release(id);
            return;
        }
        const int slot = takeSlot(voice.startOrder);
        if (slot < 0) {
            release(id);  // every sounding voice is newer: this one gives way before it starts
            return;
        }
        voice.slot = slot;
        voice.started = std::chrono::steady_clock::now();
        taken[static_cast<std::size_t>(slot)] = true;
        if (voice.sound.stream)
            voice.stream = std::make_unique<engine::ClipStream>(voice.sound.stream);
        const std::int16_t* samples = voice.sound.samples ? voice.sound.samples->data() : nullptr;
        DeviceLock lock(device);
        bus.voice(static_cast<std::size_t>(slot)) = {
            samples, voice.sound.frames(), 0,         voice.volume, voice.loop,
            true,    voice.stream.get(),   voice.role};
    }

    void release(std::uint64_t id) {
        const auto found = voices.find(id);
        if (found == voices.end()) return;
        silence(found->second);
        voices.erase(found);
    }

    void silence(Voice& voice) {
        if (voice.slot < 0) return;
        {
            DeviceLock lock(device);
            bus.voice(static_cast<std::size_t>(voice.slot)).active = false;
        }
        taken[static_cast<std::size_t>(voice.slot)] = false;
        voice.slot = -1;
    }

    /// A free place on the bus for a voice played as number `order`: an unused one, else one
    /// whose clip has ended, else the place of the voice played longest ago, if that one was
    /// played before this one; -1 when this voice is itself the oldest (a voice that waited for
    /// its clip while newer ones already sound).
    int takeSlot(std::uint64_t order) {
        auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) {
            reclaimFinished();
            free = std::find(taken.begin(), taken.end(), false);
        }
        if (free == taken.end()) {
            if (!giveWayOlderThan(order)) return -1;
            free = std::find(taken.begin(), taken.end(), false);
        }
        return static_cast<int>(free - taken.begin());
    }

    // A clip that has played to its end keeps its voice (and its samples) until then.
    void reclaimFinished() {
        DeviceLock lock(device);
        for (auto it = voices.begin(); it != voices.end();) {
            const int slot = it->second.slot;
            if (slot >= 0 && !bus.voice(static_cast<std::size_t>(slot)).active) {
                taken[static_cast<std::size_t>(slot)] = false;
                it = voices.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Releases the sounding voice played longest ago, if it was played before `order`.
    bool giveWayOlderThan(std::uint64_t order) {
        auto oldest = voices.end();
        for (auto it = voices.begin(); it != voices.end(); ++it) {
            if (it->second.slot < 0) continue;
            if (oldest == voices.end() || it->second.startOrder < oldest->second.startOrder)
                oldest = it;
        }
        if (oldest == voices.end() || oldest->second.startOrder > order) return false;
        release(oldest->first);
        return true;
    }

    std::vector<VoiceState> states() {
        std::vector<VoiceState> out;
        DeviceLock lock(device);
        for (const auto& [id, voice] : voices) {
            VoiceState state{
                .voice = id, .clip = voice.clip, .volume = voice.volume, .started = voice.started};
            state.frames = voice.sound.frames();
            if (voice.slot >= 0) {
                const MixBus::Voice& v = bus.voice(static_cast<std::size_t>(voice.slot));
                state.sounding = v.active;
                state.position = v.position;
            }
            out.push_back(std::move(state));
        }
        return out;
    }

    void reportOnce(const std::string& clipName, std::string line) {
        if (reported.insert(clipName).second) unwritten.push_back(std::move(line));
    }

    /// Called on the main thread at the end of every public call.
    void writeReports() {
        for (std::string& line : unwritten) log.write(std::move(line));
        unwritten.clear();
    }
};

Mixer::Mixer(const engine::SoundBank& bank, engine::Log& log, engine::WorkRunner* synthesis) {
    if (synthesis == nullptr && !kWorkerThreads) {
        log.write("audio: no sound: without worker threads the clips need the engine's frame work");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.write(std::string("audio: no sound device: ") + SDL_GetError());
        return;
    }
    auto impl = std::make_unique<Impl>(bank, log);
    // One channel, as the clips are, mixed in floats: the device converts to what the hardware
    // takes. The rate may follow the hardware; the clips are then rendered at whatever it settles
    // on.
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &Impl::fill;
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (impl->device == 0) {
        log.write(std::string("audio: no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    impl->rate = have.freq;
    impl->bus.setSampleRate(have.freq);  // the device has not asked for sound yet: it is paused
    Impl* self = impl.get();
    impl->store = std::make_unique<engine::ClipStore>(
        bank, have.freq,
        [self](const std::string& clip, const engine::ReadyClip& ready) {
            self->clipReady(clip, ready);
        },
        synthesis,
        [self](const std::string& clip, const std::string& why) {
            std::lock_guard lock(self->mutex);
            self->reportOnce(
                clip, "audio: clip '" + clip + "' failed to render (" + why + "); it stays silent");
        });
    SDL_PauseAudioDevice(impl->device, 0);
    impl_ = std::move(impl);
}

Mixer::~Mixer() {
    if (impl_ == nullptr) return;
    impl_->store.reset();  // waits for the clips being rendered; nothing calls back after it
    SDL_CloseAudioDevice(impl_->device);
    impl_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::prepare(const std::vector<std::string>& clips) {
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    impl_->reclaimFinished();  // their samples may belong to clips the new scene lets go
    impl_->store->prepare(clips);
    impl_->writeReports();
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
    SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
    impl_->writeReports();
}

void Mixer::setMuted(bool muted) {
    muted_ = muted;
    if (impl_ == nullptr) return;
    std::lock_guard lock(impl_->mutex);
    DeviceLock device(impl_->device);
    impl_->bus.setMaster(muted ? 0.0f : 1.0f);
}

std::vector<Mixer::VoiceState> Mixer::voices() const {
    if (impl_ == nullptr) return {};
    std::lock_guard lock(impl_->mutex);
    return impl_->states();
}

bool Mixer::settled() const {
    return impl_ == nullptr || impl_->store->idle();
}

int Mixer::sampleRate() const {
    return impl_ == nullptr ? 0 : impl_->rate;
}

}  // namespace platform
