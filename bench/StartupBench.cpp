// What opening the game costs, measured on the game's own start-up path (session, sound,
// window loop), for bench/compare-render and bench/window-start:
//   --startup DIR [SCENE]       opens the window on SCENE (default 0) and prints when the first
//                               frame was presented, the peak resident memory then, and when the
//                               scene's sounds were all synthesised with the peak memory by then
//   --first-second DIR [SCENE]  runs the window for a second after it opens and prints the
//                               frames presented, the gap before each (and the longest), and when
//                               each voice began to sound (milliseconds from the window opening)
//   --first-play DIR CLIP       a scene using every clip of the bank loads and plays CLIP in its
//                               first frame: prints when it began to sound and when the whole
//                               bank was ready (milliseconds from the load)
// DIR is the built game data folder. The sound opens as the game opens it: give SDL_AUDIODRIVER
// to choose its driver (dummy without a sound card).

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/SoundBank.h"
#include "platform/Mixer.h"
#include "platform/RunWindowed.h"
#include "platform/SdlPlatformServices.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// Long enough for any scene's clips; a run that has not settled by then reports it.
constexpr double kLongestSettleSeconds = 10.0;

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long long wallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double millisecondsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game as it starts in a window: the session with its start scene, then the sound.
struct Game {
    app::Session session;
    platform::SdlPlatformServices services;
    std::optional<platform::Mixer> mixer;

    bool start(const std::string& data, const std::string& scene) {
        app::Options options;
        options.gameData = data;
        options.scene = scene;
        options.dataDir = (std::filesystem::temp_directory_path() / "sk-startup-bench").string();
        if (auto e = app::startSession(options, session); !e.empty()) {
            std::cerr << "bench_StartupBench: " << e << '\n';
            return false;
        }
        mixer.emplace(*session.data.sounds, session.engine->log(),
                      session.engine->backgroundWork());
        session.engine->setPlatform(services, *mixer);
        return true;
    }
};

int startup(const std::string& data, const std::string& scene) {
    Game game;
    if (!game.start(data, scene)) return 2;
    engine::Engine& engine = *game.session.engine;
    long long presentedNs = 0, settledNs = 0;
    long presentedKb = 0;
    const Clock::time_point opened = Clock::now();
    platform::WindowOptions options{.width = kWidth, .height = kHeight};
    // Frames go on, as in the game, until the scene's sounds are ready.
    options.afterPresent = [&](long frame) {
        if (frame == 1) {
            presentedNs = wallClockNs();
            presentedKb = peakResidentKb();
        }
        const bool late = millisecondsSince(opened, Clock::now()) > kLongestSettleSeconds * 1000;
        if (game.mixer->settled() || late) {
            if (game.mixer->settled()) settledNs = wallClockNs();
            engine.app().quit();
        }
    };
    const int status = platform::runWindowed(engine, &*game.mixer, options);
    std::cout << "presented_ns " << presentedNs << "\npeak_rss_kb " << presentedKb
              << "\nsettled_ns " << settledNs << "\nsettled_peak_rss_kb " << peakResidentKb()
              << '\n';
    return settledNs == 0 ? 1 : status;
}

int firstSecond(const std::string& data, const std::string& scene) {
    Game game;
    if (!game.start(data, scene)) return 2;
    engine::Engine& engine = *game.session.engine;
    const Clock::time_point opened = Clock::now();  // just before the window opens
    Clock::time_point previous{};
    double first = 0.0;
    std::vector<double> gaps;               // between one present and the next
    std::map<std::string, double> sounded;  // clip -> when it first sounded
    platform::WindowOptions options;
    options.afterPresent = [&](long frame) {
        const Clock::time_point now = Clock::now();
        if (frame == 1) first = millisecondsSince(opened, now);
        if (frame > 1) gaps.push_back(millisecondsSince(previous, now));
        previous = now;
        for (const auto& voice : game.mixer->voices()) {
            if (voice.sounding && !sounded.count(voice.clip))
                sounded[voice.clip] = millisecondsSince(opened, voice.started);
        }
        if (millisecondsSince(opened, now) >= 1000.0) engine.app().quit();
    };
    const int status = platform::runWindowed(engine, &*game.mixer, options);
    std::cout << "first_present_ms " << first << "\nframes " << gaps.size() + 1
              << "\nlongest_frame_ms "
              << (gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end())) << '\n';
    for (std::size_t i = 0; i < gaps.size(); ++i)
        std::cout << "frame_ms " << i + 2 << ' ' << gaps[i] << '\n';
    for (const auto& [clip, ms] : sounded) std::cout << "sounded_ms " << clip << ' ' << ms << '\n';
    return status;
}

int firstPlay(const std::string& data, const std::string& clip) {
    auto bank = engine::SoundBank::load(std::filesystem::path(data) / "sounds.json");
    if (!bank || bank->find(clip) == nullptr) {
        std::cerr << "bench_StartupBench: " << (bank ? "no clip named " + clip : bank.error())
                  << '\n';
        return 2;
    }
    engine::Log log;
    platform::Mixer mixer(*bank, log);
    if (!mixer.open()) return 1;
    const Clock::time_point loaded = Clock::now();
    mixer.prepare(bank->names());
    mixer.play(1, clip, false, 1.0f);
    double sounded = -1.0;
    while (!mixer.settled() || sounded < 0.0) {
        for (const auto& voice : mixer.voices())
            if (voice.sounding && sounded < 0.0) sounded = millisecondsSince(loaded, voice.started);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::cout << "sounded_ms " << clip << ' ' << sounded << "\nbank_ready_ms "
              << millisecondsSince(loaded, Clock::now()) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc >= 4 ? argv[3] : "0";
    if (argc >= 3 && std::strcmp(argv[1], "--startup") == 0) return startup(argv[2], scene);
    if (argc >= 3 && std::strcmp(argv[1], "--first-second") == 0)
        return firstSecond(argv[2], scene);
    if (argc >= 4 && std::strcmp(argv[1], "--first-play") == 0) return firstPlay(argv[2], argv[3]);
    std::cerr << "usage: bench_StartupBench --startup|--first-second DATA_DIR [SCENE]\n"
                 "       bench_StartupBench --first-play DATA_DIR CLIP\n";
    return 2;
}
