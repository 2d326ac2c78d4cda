#pragma once
// What the engine asks of the platform's mixer. The null output serves tests and headless runs.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// A source (voice) starts its clip from the beginning.
    virtual void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) = 0;
    /// A source stops at once.
    virtual void stop(std::uint64_t voice) = 0;
    /// The whole game pauses or resumes (window focus, application pause).
    virtual void setPaused(bool paused) = 0;
    /// A scene has loaded, or the output has just been connected: `clips` are all the clips the
    /// audio sources of the world name (persistent ones included), sorted, each once. An output
    /// that has to make its clips ready can start on them before they are played.
    virtual void prepare(const std::vector<std::string>& clips) { (void)clips; }
};

class NullAudioOutput final : public AudioOutput {
public:
    void play(std::uint64_t, const std::string&, bool, float) override {}
    void stop(std::uint64_t) override {}
    void setPaused(bool) override {}
};

}  // namespace engine
