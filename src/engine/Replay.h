#pragma once
// Scripted input for headless runs: one command a line, coordinates in world units. Parsing
// checks every line first, so a bad script never half-plays.

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/Vec3.h"

namespace engine {

class Engine;

// Bounds on a script, so that an endless or absurd input is refused before anything runs.
inline constexpr std::size_t kReplayMaxLineBytes = 4096;
inline constexpr int kReplayMaxLines = 1'000'000;
inline constexpr float kReplayMaxSeconds = 3600.0f;  ///< of one wait or drag
inline constexpr long kReplayMaxFrames = 1'000'000;  ///< of one frames command

struct ReplayCommand {
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Press,
        TapAt,
        TapName,
        Drag,
        Key,
        Pad,
        Dump,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    float seconds = 0.0f;
    long frames = 0;
    Vec2 from;
    Vec2 to;
    std::string text;  ///< object name, key or pad button name, or file
};

struct ReplayScript {
    std::vector<ReplayCommand> commands;
    std::string error;  ///< "" when the script parsed; otherwise "<source>:<line>: <problem>"
};

/// Parses a whole script; `source` names it in messages. A UTF-8 byte-order mark before the
/// first line is skipped; control bytes of a bad line are escaped in its message.
ReplayScript parseReplay(std::istream& in, const std::string& source);

/// Plays a script against an engine, running frames through a callback so the caller can draw
/// or stop (e.g. at --frames).
class ReplayPlayer {
public:
    struct Hooks {
        std::function<bool()> runFrame;                             ///< false: stop the run now
        std::function<std::string(const std::string&)> dump;        ///< "" or an error
        std::function<std::string(const std::string&)> screenshot;  ///< "" or an error
    };
    ReplayPlayer(Engine& engine, Hooks hooks) : engine_(&engine), hooks_(std::move(hooks)) {}

    /// Runs the commands; returns "" or a one-line error naming the command's line.
    std::string play(const ReplayScript& script, const std::string& source);

private:
    bool frames(long count);
    void pointer(int type, Vec2 world);
    Engine* engine_;
    Hooks hooks_;
    bool stopped_ = false;
    Vec2 last_;  // where the script last put the pointer, in world units
};

}  // namespace engine
