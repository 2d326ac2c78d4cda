/*
 * Turns a replay script into a list of commands, then plays that list by pushing pointer events,
 * pressing keys and running frames on the engine. parseReplay() reads bounded lines and hands
 * those with words on them to parseLine(), which checks the arguments and fills a ReplayCommand;
 * one bad line empties the list. ReplayPlayer::play() walks the commands in order and looks object
 * names up only when their turn comes. It shares stopped_ with frames(), so a refused frame or a
 * quit request ends the playing, and last_ with pointer(), so that an `up` knows where to release.
 */
#include "engine/Replay.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/Pointer.h"
#include "engine/Printable.h"

namespace engine {

namespace {
using Kind = ReplayCommand::Kind;

// Splits on any whitespace, so tabs and the '\r' of a Windows line ending never become part of a
// word; a blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The number must fill the whole word, so "3x" fails, and infinity and NaN fail the finiteness
// test. The range checks in parseLine() rely on that.
bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = readNumber(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A number written well but too large (or too small) for a float, which deserves its own word.
bool beyondFloat(const std::string& s) {
    float ignored = 0;
    auto [p, ec] = readNumber(s.data(), s.data() + s.size(), ignored);
    return ec == std::errc::result_out_of_range && p == s.data() + s.size();
}

// Takes whole numbers only: "2.5" stops at the dot, so the end test fails, and a value too large
// for a long fails through `ec`.
bool toLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// What a `key` or `pad` line names, and what it does: the back key, or a game key.
struct KeyName {
    const char* name;
    // When this is true the player sends the back key and never reads `key`, so the table's Action
    // beside it has no effect.
    bool back;
    GameKey key;
};
constexpr KeyName kKeys[] = {
    {"escape", true, GameKey::Action}, {"space", false, GameKey::Action},
    {"enter", false, GameKey::Action}, {"left", false, GameKey::Left},
    {"right", false, GameKey::Right},  {"up", false, GameKey::Up},
    {"down", false, GameKey::Down},
};
// A gamepad's A plays, its B goes back (as the back key), its pad moves.
constexpr KeyName kPad[] = {
    {"a", false, GameKey::Action},    {"b", true, GameKey::Action}, {"left", false, GameKey::Left},
    {"right", false, GameKey::Right}, {"up", false, GameKey::Up},   {"down", false, GameKey::Down},
};

// Returns a pointer into the table itself, which lives as long as the program, or null for an
// unknown name. Names match exactly, so "Escape" is not found.
template <std::size_t N>
const KeyName* keyNamed(const KeyName (&table)[N], const std::string& name) {
    for (const KeyName& k : table)
        if (name == k.name) return &k;
    return nullptr;
}

// Builds the "escape, space, enter, ..." part of an error message from the table, so a key added
// there shows up in the message too.
template <std::size_t N>
std::string keyList(const KeyName (&table)[N]) {
    std::string list;
    for (const KeyName& k : table) list += (list.empty() ? "" : ", ") + std::string(k.name);
    return list;
}

// The rest of the line after the command word, for names and files that contain spaces.
std::string rest(const std::string& line, const std::string& command) {
    // The command is the first word on the line, so the first match is the command itself even
    // when the name repeats it: "press press it" gives "press it". Inner spaces are kept, so
    // "press Big  Door" keeps both.
    std::size_t at = line.find(command) + command.size();
    std::size_t b = line.find_first_not_of(" \t", at);
    std::size_t e = line.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
}

// Fills `c` from one line and returns "" or the problem, without the source and line number, which
// parseReplay() adds. The line must hold at least one word before any '#', since w[0] is read
// unchecked; the caller skips the others. A '#' starts a comment anywhere, so object and file
// names cannot contain one.
std::string parseLine(const std::string& raw, ReplayCommand& c) {
    const std::string line = raw.substr(0, raw.find('#'));
    const auto w = words(line);
    const std::string& cmd = w[0];
    // Wants exactly `n` words after the command, so `drag` with n = 5 needs six words in all. The
    // values land in `out` in the order written.
    auto needNumbers = [&](std::size_t n, float* out) -> std::string {
        if (w.size() != n + 1) return cmd + " takes " + std::to_string(n) + " number(s)";
        for (std::size_t i = 0; i < n; ++i)
            if (!toFloat(w[i + 1], out[i]))
                return cmd + ": \"" + w[i + 1] + "\" " +
                       (beyondFloat(w[i + 1]) ? "is out of range" : "is not a number");
        return {};
    };
    float v[5] = {};
    const auto withinSeconds = [](float s) { return s >= 0.0f && s <= kReplayMaxSeconds; };
    if (cmd == "wait") {
        c.kind = Kind::Wait;
        if (auto e = needNumbers(1, v); !e.empty()) return e;
        if (!withinSeconds(v[0])) return "wait: seconds must be from 0 to 3600";
        c.seconds = v[0];
    } else if (cmd == "frames") {
        c.kind = Kind::Frames;
        // The tests run left to right: w[1] is read only once the word count is known to be 2, and
        // the range is tested only on a number that parsed.
        if (w.size() != 2 || !toLong(w[1], c.frames) || c.frames < 0 || c.frames > kReplayMaxFrames)
            return "frames takes a whole number from 0 to 1000000";
    } else if (cmd == "down" || cmd == "move") {
        c.kind = cmd == "down" ? Kind::Down : Kind::Move;
        if (auto e = needNumbers(2, v); !e.empty()) return e;
        c.from = {v[0], v[1]};
    } else if (cmd == "up" || cmd == "quit") {
        c.kind = cmd == "up" ? Kind::Up : Kind::Quit;
        if (w.size() != 1) return cmd + " takes nothing";
    } else if (cmd == "press") {
        c.kind = Kind::Press;
        c.text = rest(line, cmd);
        if (c.text.empty()) return "press takes an object name";
    } else if (cmd == "tap") {
        // Two numbers and nothing else mean a point; any other text is an object name. So "tap 3
        // 4" taps at (3, 4), while "tap 3" and "tap 3 4 5" look for objects with those names.
        if (w.size() == 3 && toFloat(w[1], v[0]) && toFloat(w[2], v[1])) {
            c.kind = Kind::TapAt;
            c.from = {v[0], v[1]};
        } else {
            c.kind = Kind::TapName;
            c.text = rest(line, cmd);
            if (c.text.empty()) return "tap takes X Y or an object name";
        }
    } else if (cmd == "drag") {
        c.kind = Kind::Drag;
        if (auto e = needNumbers(5, v); !e.empty()) return e;
        if (!withinSeconds(v[4])) return "drag: seconds must be from 0 to 3600";
        c.from = {v[0], v[1]};
        c.to = {v[2], v[3]};
        c.seconds = v[4];
    } else if (cmd == "key" || cmd == "pad") {
        c.kind = cmd == "key" ? Kind::Key : Kind::Pad;
        // Checked here so that play() can use the result of keyNamed() without a null test.
        const bool known = w.size() == 2 &&
                           (cmd == "key" ? keyNamed(kKeys, w[1]) : keyNamed(kPad, w[1])) != nullptr;
        if (!known) return cmd + " takes: " + (cmd == "key" ? keyList(kKeys) : keyList(kPad));
        c.text = w[1];
    } else if (cmd == "dump" || cmd == "screenshot") {
        c.kind = cmd == "dump" ? Kind::Dump : Kind::Screenshot;
        c.text = rest(line, cmd);
        if (c.text.empty()) return cmd + " takes a file name";
    } else {
        return "unknown command \"" + cmd + "\"";
    }
    return {};
}

enum class LineRead { line, end, tooLong };

// One line without its '\n', read no further than the bound: an endless line (a device that
// never sends one) must not take all the memory.
LineRead readLine(std::streambuf& in, std::string& line) {
    line.clear();
    // Tells a last line that lacks its '\n' from the true end of the input: the first is still
    // returned as a line, the second is not.
    bool any = false;
    // Reads from the buffer directly, so a read error that the buffer throws reaches parseReplay()
    // instead of being turned into a stream state flag.
    for (int c; (c = in.sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return LineRead::line;
        // Tested before the byte is added, and after the newline test, so a line of exactly 4096
        // bytes passes and a 4097th byte ends the reading.
        if (line.size() == kReplayMaxLineBytes) return LineRead::tooLong;
        line += static_cast<char>(c);
    }
    return any ? LineRead::line : LineRead::end;
}
}  // namespace

ReplayScript parseReplay(std::istream& in, const std::string& source) {
    ReplayScript script;
    // Drops the commands gathered so far, so a script with an error has nothing to play.
    auto fail = [&](int number, const std::string& problem) {
        script.error = printable(source + ":" + std::to_string(number) + ": " + problem);
        script.commands.clear();
        return script;
    };
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows, and they use up the line limit as well.
    for (int number = 1;; ++number) {
        LineRead read;
        try {
            read = readLine(*in.rdbuf(), line);
        } catch (const std::exception&) {  // a file stream throws when the read itself fails
            return fail(number, "cannot read the replay");
        }
        if (read == LineRead::end) break;
        if (read == LineRead::tooLong)
            return fail(number,
                        "line longer than " + std::to_string(kReplayMaxLineBytes) + " bytes");
        if (number > kReplayMaxLines)
            return fail(number, "more than " + std::to_string(kReplayMaxLines) + " lines");
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // UTF-8 mark
        // Leaves out lines with no word before the '#', which parseLine() could not take.
        const std::string code = line.substr(0, line.find('#'));
        if (words(code).empty()) continue;
        ReplayCommand c;
        c.line = number;
        if (std::string e = parseLine(line, c); !e.empty()) return fail(number, e);
        script.commands.push_back(std::move(c));
    }
    return script;
}

// Runs up to `count` frames and returns false once the run has stopped. Nothing clears stopped_
// again, so after a refused frame further calls run nothing.
bool ReplayPlayer::frames(long count) {
    for (long i = 0; i < count && !stopped_; ++i)
        if (!hooks_.runFrame()) stopped_ = true;
    return !stopped_;
}

// The point is kept in world units and projected through the camera at the moment of the push. An
// `up` after the camera has moved therefore projects the same world point afresh.
void ReplayPlayer::pointer(int type, Vec2 world) {
    last_ = world;
    const Vec3 s = engine_->camera().worldToScreen({world.x, world.y, 0.0f});
    engine_->pointer().push({static_cast<PointerEvent::Type>(type), {s.x, s.y}});
}

// Returns "" also when the run is stopped early, since a stop is not an error. A name that is not
// found or a hook that reports an error ends the play at once, with the rest of the commands not
// run. Down, move, up, press, key and pad run no frame themselves; the script's own `frames` or
// `wait` lines do that.
std::string ReplayPlayer::play(const ReplayScript& script, const std::string& source) {
    constexpr int kDown = static_cast<int>(PointerEvent::Type::Down);
    constexpr int kMove = static_cast<int>(PointerEvent::Type::Move);
    constexpr int kUp = static_cast<int>(PointerEvent::Type::Up);
    for (const ReplayCommand& c : script.commands) {
        if (stopped_) break;
        const std::string where = source + ":" + std::to_string(c.line) + ": ";
        // Looks the name up now, not at parse time, so a script can press an object that earlier
        // commands brought into being.
        auto namedPoint = [&](Vec2& out) -> bool {
            Object* o = engine_->find(c.text);
            if (o == nullptr) return false;
            const Vec3 p = pressPoint(*o);
            out = {p.x, p.y};
            return true;
        };
        Vec2 at;
        switch (c.kind) {
            // The test comes before each frame, so a wait of 0 runs none, and a longer one ends
            // with the first frame that reaches or passes the target time.
            case Kind::Wait: {
                // Counted on the running clock, so a wait also passes while an ad pauses the game.
                const Ticks end = engine_->time().runningTicks() + toTicks(c.seconds);
                while (!stopped_ && engine_->time().runningTicks() < end) frames(1);
                break;
            }
            case Kind::Frames:
                frames(c.frames);
                break;
            case Kind::Down:
                pointer(kDown, c.from);
                break;
            case Kind::Move:
                pointer(kMove, c.from);
                break;
            case Kind::Up:
                // Releases at the last point sent, whether it came from `down`, `move`, `press`, a
                // tap or a drag.
                pointer(kUp, last_);
                break;
            case Kind::Press:
                if (!namedPoint(at))
                    return printable(where + "press: no active object named \"" + c.text + "\"");
                pointer(kDown, at);
                break;
            case Kind::TapName:
                if (!namedPoint(at))
                    return printable(where + "tap: no active object named \"" + c.text + "\"");
                [[fallthrough]];
            case Kind::TapAt:
                // Falling through from TapName leaves `at` on the object found, so only a tap by
                // coordinates sets it here.
                if (c.kind == Kind::TapAt) at = c.from;
                pointer(kDown, at);
                // One frame between down and up puts the two in different frames, and the one
                // after the release separates it from the next command.
                frames(1);
                pointer(kUp, at);
                frames(1);
                break;
            // Presses at the start and moves to the end, but does not release: the script needs an
            // `up` to let go, which then happens at the end point.
            case Kind::Drag: {
                pointer(kDown, c.from);
                frames(1);
                const float dt =
                    engine_->time().deltaTime() > 0 ? engine_->time().deltaTime() : 1.0f / 60.0f;
                // One move a frame: 0.5 s at 1/60 s a frame gives 30 steps. The lower bound of 1
                // makes a drag of 0 seconds a single jump to the end and keeps the division below
                // from dividing by zero.
                const long steps = std::max(1L, std::lround(c.seconds / dt));
                for (long i = 1; i <= steps && !stopped_; ++i) {
                    // Counting from 1 leaves out the start point, already sent by the press, and
                    // makes the last `t` exactly 1.
                    const float t = static_cast<float>(i) / static_cast<float>(steps);
                    pointer(kMove, {c.from.x + (c.to.x - c.from.x) * t,
                                    c.from.y + (c.to.y - c.from.y) * t});
                    frames(1);
                }
                break;
            }
            case Kind::Key:
            case Kind::Pad: {
                // parseLine() let the name through only after finding it in the same table, so the
                // pointer is not null for a parsed script.
                const KeyName& k =
                    *(c.kind == Kind::Key ? keyNamed(kKeys, c.text) : keyNamed(kPad, c.text));
                if (k.back)
                    engine_->app().pressBackKey();
                else
                    engine_->app().pressKey(k.key);
                break;
            }
            case Kind::Dump:
                if (auto e = hooks_.dump(c.text); !e.empty()) return printable(where + e);
                break;
            case Kind::Screenshot:
                if (auto e = hooks_.screenshot(c.text); !e.empty()) return printable(where + e);
                break;
            case Kind::Quit:
                engine_->app().quit();
                break;
        }
        // Tested after every command, so a quit asked for by the game during a frame ends the
        // script just as a `quit` line does.
        if (engine_->app().quitRequested()) stopped_ = true;
    }
    return {};
}

}  // namespace engine
