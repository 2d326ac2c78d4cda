/*
 * Walks the arguments once from left to right, filling an Options record and returning at the
 * first one it cannot accept, with the reason in the result's error. An option with a value takes
 * the next argument through a small lambda; number(), dayOf() or a list of known names then checks
 * the text. When a number is turned down, refused() reads the same text again to choose the
 * wording. After an error the options hold whatever was parsed up to then, so look at error before
 * using them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "ads/sdk/AdConfig.h"
#include "engine/NumberText.h"
#include "engine/text/Languages.h"

namespace app {

namespace {
// The whole of `s` read as a T; floating-point numbers as the game reads them everywhere.
template <class T>
std::from_chars_result read(const std::string& s, T& out) {
    // std::from_chars skips no leading space, takes no "+", and takes "-" only for signed types,
    // so "-1" is malformed for the unsigned seed.
    if constexpr (std::is_floating_point_v<T>)
        return engine::readNumber(s.data(), s.data() + s.size(), out);
    else
        return std::from_chars(s.data(), s.data() + s.size(), out);
}

// True only when the number uses up the text: "12x" stops at the x and fails, as does "". A failed
// read may still have changed `out` (12 here), so use it only after true.
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = read(s, out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "2027-01-05" as 20270105; 0 when it is not a day of the calendar.
int dayOf(const std::string& s) {
    int y = 0, m = 0, d = 0;
    // The length is tested first, so that s[4], s[7] and the substr calls below stay inside the
    // text.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return 0;
    if (!number(s.substr(0, 4), y) || !number(s.substr(5, 2), m) || !number(s.substr(8, 2), d))
        return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be in range before it indexes kDays. Signed pieces such as "-1" do parse as
    // numbers, and are turned away here.
    if (y < 1970 || m < 1 || m > 12 || d < 1) return 0;
    // 2028-02-29 passes, as 28 + 1 allows 29; 2027-02-29 is over 28 and gives 0.
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return 0;
    // The smallest result is 19700101, so a real day cannot be confused with the 0 that means
    // failure.
    return y * 10000 + m * 100 + d;
}

// Why `s` is not a T within `range`: a number written well but too large for a T, or anything
// else that `wanted` describes.
template <class T>
std::string refused(const std::string& s, const std::string& wanted, const std::string& range) {
    // Only the error code and end pointer matter in this second read. Twenty nines overflow a
    // 64-bit T with every digit consumed, hence "out of range"; with an "x" after them the end is
    // not reached, hence "is not". A number that fits T but breaks the caller's own limit, such as
    // --frames -5, also gets "is not".
    T ignored{};
    auto [p, ec] = read(s, ignored);
    if (ec == std::errc::result_out_of_range && p == s.data() + s.size())
        return "\"" + s + "\" is out of range (" + range + ")";
    return "\"" + s + "\" is not " + wanted;
}

template <class T>
std::string atMost() {
    return "at most " + std::to_string(std::numeric_limits<T>::max());
}
}  // namespace

// The mode names stand here and in the --ads error below as plain text, while AdConfig::modes()
// decides what is accepted; change them together.
std::string usage() {
    return R"(Usage: sparkle-kitchen [options]

  --headless            run without a window or sound, at a fixed frame duration
  --scene N|NAME        start at this build index or scene name (default 0)
  --data-dir DIR        where settings, analytics events and the log are kept
  --game-data DIR       where the game's data folder is read from
  --replay FILE         feed input from FILE ("-" for standard input)
  --frames N            stop after N frames
  --dt SECONDS          frame duration when headless (default 1/60)
  --seed N              seed of the random numbers (default 1); in a window without it,
                          the parents' gate asks new questions at each launch
  --date YYYY-MM-DD     the day it is, for the daily screen time (default: the system's;
                          2000-01-01 when headless)
  --render              when headless, draw every frame offscreen
  --dump-state FILE     write the state as JSON when the run ends
  --screenshot FILE     write a PNG of the last frame when the run ends
  --online, --offline   what internet reachability reports (default online)
  --ads MODE            how the stand-in ad networks behave:
                          fill          every request loads after a short wait (default)
                          fail          every request fails
                          slow          loads take 10 s
                          primary-fail  the primary network fails, the secondary one fills
                          off           no network starts
  --lang CODE           speak this language for the run: en, es, fr, de, pt-BR, it, nl, pl,
                        tr, ru, uk, el, ar, hi, zh-Hans, ja (default: the one chosen in the
                        parents' corner, or else the device's; English when headless)
  --mute                no sound
  --reduced-motion      the system asks for less motion: "Less motion" is on until a grown-up
                        sets it in the parents' corner
  --log                 echo the diagnostic log to stderr
  --help, --version     this text, the version
)";
}

// `args` holds the options without the program name, which would be refused as unknown. When an
// option is repeated or contradicted the later one wins: --online --offline ends offline. --help
// does not stop the parse, so a bad argument after it is still an error.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, and the loop's ++i then moves past it. `a` stays bound to the
        // option's own text. The value is taken whatever it looks like: "--scene --mute" asks for
        // a scene named "--mute".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--render")
            o.render = true;
        else if (a == "--online")
            o.online = true;
        else if (a == "--offline")
            o.online = false;
        else if (a == "--log")
            o.log = true;
        else if (a == "--mute")
            o.mute = true;
        else if (a == "--reduced-motion")
            o.reducedMotion = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--game-data") {
            if (!value(o.gameData)) return r;
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
        } else if (a == "--lang") {
            if (!value(o.lang)) return r;
            // The comma operator stores the message first and then returns r, error included.
            if (engine::findLanguage(o.lang) == nullptr)
                return r.error = "--lang: \"" + o.lang + "\" is not a language the game speaks", r;
        } else if (a == "--ads") {
            if (!value(o.ads)) return r;
            const auto& modes = game::sdk::AdConfig::modes();
            if (std::find(modes.begin(), modes.end(), o.ads) == modes.end())
                return r.error = "--ads: \"" + o.ads +
                                 "\" is not one of fill, fail, slow, primary-fail, off",
                       r;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            // Zero is accepted and differs from leaving the option out: a headless run without a
            // replay then plays no frame, instead of the default one.
            if (!number(v, n) || n < 0)
                return r.error =
                           "--frames: " + refused<long>(v, "a whole number >= 0", atMost<long>()),
                       r;
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) return r;
            // The test below negates the accepted range, so a NaN, for which both comparisons are
            // false, would be refused too.
            float dt = 0;
            // Below a tenth of a millisecond, game time would barely move and a wait never end.
            if (!number(v, dt) || !(dt >= 0.0001f && dt <= 1.0f))
                return r.error =
                           "--dt: " + refused<float>(v, "a duration in seconds (0.0001 <= dt <= 1)",
                                                     "0.0001 <= dt <= 1"),
                       r;
            o.dt = dt;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!number(v, o.seed))
                return r.error = "--seed: " + refused<std::uint64_t>(v, "a whole number >= 0",
                                                                     atMost<std::uint64_t>()),
                       r;
            // The seed is 1 by default, so its value alone cannot tell "--seed 1" from no --seed.
            o.seedGiven = true;
        } else if (a == "--date") {
            if (!value(v)) return r;
            // In Options a date of 0 means the system's calendar, so a failed parse must end here
            // and not pass for that.
            o.date = dayOf(v);
            if (o.date == 0) return r.error = "--date: \"" + v + "\" is not a day as YYYY-MM-DD", r;
        } else {
            r.error = "unknown option \"" + a + "\" (try --help)";
            return r;
        }
    }
    // The default is "0", so an empty name can only come from --scene "". Testing after the loop
    // lets a later --scene replace it.
    if (o.scene.empty()) r.error = "--scene needs a build index or a name";
    return r;
}

}  // namespace app
