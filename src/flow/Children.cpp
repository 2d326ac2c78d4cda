#include "flow/Children.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "flow/Progress.h"
#include "flow/play/KeyPlay.h"
#include "kit/Motion.h"

namespace game {

namespace {

constexpr std::string_view kSectionMark = "Child";

// The number after "ChildAnimal", or 0.
int numberOf(std::string_view key) {
    const std::string_view prefix = Children::kAnimalKey;
    if (!key.starts_with(prefix)) return 0;
    int n = 0;
    const auto [p, ec] = std::from_chars(key.data() + prefix.size(), key.data() + key.size(), n);
    return ec == std::errc() && p == key.data() + key.size() ? n : 0;
}

std::string animalKey(int number) {
    return Children::kAnimalKey + std::to_string(number);
}

}  // namespace

Children::Children(engine::SettingsStore& settings, engine::Log& log, std::function<void()> changed)
    : settings_(settings), log_(log), changed_(std::move(changed)) {
    settings.setKeptAs([&settings](const std::string& key) {
        if (!childsOwn(key)) return key;
        // The store's own values, read as kept: the child playing decides the section.
        const auto& values = settings.values();
        const auto now = values.find(kNowKey);
        if (now == values.end()) return key;  // one child: the keys as they always were
        return std::string(kSectionMark) + std::to_string(now->second) + ":" + key;
    });
}

Children& Children::install(engine::Engine& engine) {
    return engine.services().install<Children>(engine.settings(), engine.log(),
                                               [&engine] { motion::refresh(engine); });
}

Children* Children::of(engine::Engine& engine) {
    return engine.services().find<Children>();
}

bool Children::childsOwn(const std::string& key) {
    if (key.starts_with(kSectionMark)) return false;  // the list of children, or a section's key
    return progress::isProgress(key) || key == KeyPlay::kEasyPlayKey ||
           key == motion::kLessMotionKey;
}

bool Children::sectioned() const {
    return settings_.hasKey(kNowKey);
}

int Children::animalOf(int number) const {
    const int a = settings_.getInt(animalKey(number));
    return a >= 1 && a <= static_cast<int>(kAnimals.size()) ? a : 1;
}

std::vector<Children::Child> Children::all() const {
    if (!sectioned()) return {{1, animalOf(1)}};
    std::vector<Child> kids;
    for (const auto& [key, animal] : settings_.values())
        if (const int n = numberOf(key); n > 0 && animal > 0) kids.push_back({n, animalOf(n)});
    std::sort(kids.begin(), kids.end(),
              [](const Child& a, const Child& b) { return a.number < b.number; });
    // A file damaged past its list of children still has the one who plays.
    if (kids.empty()) {
        const int number = settings_.getInt(kNowKey);
        kids.push_back({number, animalOf(number)});
    }
    return kids;
}

Children::Child Children::now() const {
    const std::vector<Child> kids = all();
    const int number = sectioned() ? settings_.getInt(kNowKey) : 1;
    for (const Child& c : kids)
        if (c.number == number) return c;
    return kids.front();
}

std::string Children::section(int number) const {
    return sectioned() ? std::string(kSectionMark) + std::to_string(number) + ":" : std::string();
}

int Children::freeAnimal(int after) const {
    std::vector<bool> taken(kAnimals.size() + 1, false);
    for (const Child& c : all()) taken[static_cast<std::size_t>(c.animal)] = true;
    const int count = static_cast<int>(kAnimals.size());
    for (int step = 1; step <= count; ++step) {
        const int a = (after + step - 1) % count + 1;
        if (!taken[static_cast<std::size_t>(a)]) return a;
    }
    return after;
}

void Children::choose(int number) {
    // The key itself, not now(): a damaged file may name a child who is not on the list.
    if (!sectioned() || number == settings_.getInt(kNowKey)) return;
    for (const Child& c : all())
        if (c.number == number) {
            settings_.setInt(kNowKey, number);
            changed();
        }
}

bool Children::add() {
    const std::vector<Child> kids = all();
    if (static_cast<int>(kids.size()) >= kMost) return false;
    int number = std::max(settings_.getInt(kNextKey), 2);
    for (const Child& c : kids) number = std::max(number, c.number + 1);
    const int animal = freeAnimal(0);
    const bool first = !sectioned();
    const std::map<std::string, int> before = settings_.values();
    settings_.change([&](engine::SettingsChange& c) {
        if (first) {
            // The first child's keys move into their own section: their progress is forgotten
            // where it was (a reset, so no older copy of the settings brings it back) and set
            // again under "Child1:", with their ways of playing. The child who plays is set
            // last, so every step before it names the keys as they were.
            c.forget(engine::SettingsScope::progress());
            for (const auto& [key, value] : before) {
                if (!childsOwn(key)) continue;
                if (!progress::isProgress(key)) c.remove(key);
                c.set(std::string(kSectionMark) + "1:" + key, value);
            }
        }
        // Every child so far is on the list (the first, until now, was not).
        for (const Child& kid : kids)
            if (!settings_.hasKey(animalKey(kid.number))) c.set(animalKey(kid.number), kid.animal);
        c.set(animalKey(number), animal);
        c.set(kNextKey, number + 1);
        c.set(kNowKey, number);
    });
    log_.write("Children: child " + std::to_string(number) + " came");
    changed();
    return true;
}

bool Children::remove(int number) {
    const std::vector<Child> kids = all();
    const auto it = std::find_if(kids.begin(), kids.end(),
                                 [number](const Child& c) { return c.number == number; });
    if (kids.size() <= 1 || it == kids.end()) return false;
    const int next = (it == kids.begin() ? kids[1] : kids.front()).number;
    const bool playing = now().number == number;
    const std::string gone = section(number);
    settings_.change([&](engine::SettingsChange& c) {
        c.forget({.prefix = gone, .progressOnly = false, .forever = true});
        c.remove(animalKey(number));
        if (playing) c.set(kNowKey, next);
    });
    log_.write("Children: child " + std::to_string(number) + " was removed");
    changed();
    return true;
}

void Children::nextAnimal(int number) {
    for (const Child& c : all())
        if (c.number == number) settings_.setInt(animalKey(number), freeAnimal(c.animal));
}

void Children::changed() const {
    if (changed_) changed_();
}

}  // namespace game
