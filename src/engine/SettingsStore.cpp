#include "engine/SettingsStore.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/SettingsFile.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::string_view kLogPrefix = "settings: ";

// Keys are written escaped so that quotes or line breaks in a key cannot break the log line.
std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The writer's own rule, so a refused key is exactly one that could not be saved.
bool writableAsJson(const std::string& key) {
    try {
        (void)json(key).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string valueCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " value" : " values");
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, Clock clock,
                             std::unique_ptr<SettingsMedium> medium)
    : path_(std::move(file)),
      log_(log),
      clock_(std::move(clock)),
      medium_(medium ? std::move(medium) : std::make_unique<SettingsFile>(path_)) {
    if (std::string problem = medium_->prepare(); !problem.empty())
        log_.write(std::string(kLogPrefix) + problem);
    load();
    medium_->listen([this](std::string record) { heard(record); });
}

SettingsStore::~SettingsStore() {
    settle();
    medium_.reset();  // while the record it might report to still lives
}

void SettingsStore::setRules(SettingsRules rules) {
    rules_ = std::move(rules);
    medium_->rulesChanged(rules_);
    applyResets(record_, rules_);
}

void SettingsStore::setKeptAs(std::function<std::string(const std::string& key)> keptAs) {
    keptAs_ = std::move(keptAs);
}

int SettingsStore::getInt(const std::string& key) const {
    const auto it = record_.values.find(keptAs(key));
    return it == record_.values.end() ? 0 : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return record_.values.contains(keptAs(key));
}

void SettingsStore::setInt(const std::string& key, int value) {
    change([&](SettingsChange& c) { c.set(key, value); });
}

void SettingsStore::deleteKey(const std::string& key) {
    change([&](SettingsChange& c) { c.remove(key); });
}

void SettingsStore::deleteAll() {
    change([](SettingsChange& c) { c.forget(SettingsScope::everything()); });
}

void SettingsStore::change(const std::function<void(SettingsChange&)>& edit) {
    SettingsChange steps;
    edit(steps);
    bool changed = false;
    for (const SettingsChange::Step& step : steps.steps_) changed |= apply(step);
    // Games rewrite the same value every frame; only a change (or a pending save) is saved.
    if (changed || !savedToDisk_) save();
}

void SettingsStore::forget() {
    change([](SettingsChange& c) { c.forget(SettingsScope::everything()); });
    medium_->forgetAside();
}

bool SettingsStore::apply(const SettingsChange::Step& step) {
    using Kind = SettingsChange::Step::Kind;
    switch (step.kind) {
        case Kind::set: {
            const std::string key = keptAs(step.key);
            if (!writableAsJson(key)) {
                log_.write(std::string(kLogPrefix) + "refused key " + quoted(key) + " for " +
                           path_.string() + ": it is not valid UTF-8");
                return false;
            }
            const auto it = record_.values.find(key);
            if (it != record_.values.end() && it->second == step.value) return false;
            record_.values[key] = step.value;
            record_.changed[key] = nextStamp();
            applyResets(record_, rules_);  // a key a removal for ever covers stays gone
            return true;
        }
        case Kind::remove: {
            const std::string key = keptAs(step.key);
            if (record_.values.erase(key) == 0) return false;
            record_.changed[key] = nextStamp();
            return true;
        }
        case Kind::forget:
            addReset(record_, {step.scope, nextStamp()}, rules_);
            // A reset is news to other copies even when this one had nothing left to forget.
            return true;
    }
    return false;
}

SettingsStamp SettingsStore::nextStamp() {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch()).count();
    lastStamp_ = std::max<SettingsStamp>(now, lastStamp_ + 1);
    return lastStamp_;
}

void SettingsStore::load() {
    SettingsMedium::Read read = medium_->read();
    switch (read.status) {
        case SettingsMedium::Read::Status::missing:
            return;
        case SettingsMedium::Read::Status::failed:
            recover(std::move(read.error), nullptr);
            return;
        case SettingsMedium::Read::Status::tooLarge:
            // Nothing the game writes comes near it: this is not a settings file.
            recover(std::move(read.error), nullptr);
            return;
        case SettingsMedium::Read::Status::ok:
            break;
    }
    LoadResult<SettingsRecord> parsed = parseRecord(read.text, medium_->where());
    if (parsed) {
        record_ = std::move(*parsed);
        lastStamp_ = record_.newest();
        return;
    }
    record_.values = salvageValues(read.text);
    for (const auto& entry : record_.values) record_.changed[entry.first] = 0;
    recover(parsed.error(), &read.text);
}

// The record already holds what could be read; the damaged file is kept for a person to look
// at, and a clean file replaces it at once so the next start does not report the same damage
// again. The damaged bytes get their second name before the clean file takes the first, so at no
// moment is there no settings.json: a kill in between leaves the damaged file, and the next start
// recovers the same values from it. Damage that cannot be kept is not overwritten now either;
// the next change saves over it.
void SettingsStore::recover(std::string problem, const std::string* damaged) {
    std::string outcome;
    const bool kept = medium_->keepAside(damaged, utcStamp(clock_()), outcome);
    log_.write(std::string(kLogPrefix) + std::move(problem) + "; kept " +
               valueCount(record_.values.size()) + "; " + outcome);
    if (kept) {
        save();
    } else {
        savedToDisk_ = false;
    }
}

void SettingsStore::retrySave() {
    if (!savedToDisk_ && !saving()) save();
}

void SettingsStore::settle() {
    medium_->settle();
}

void SettingsStore::save() {
    const std::uint64_t save = ++savesStarted_;
    ++savesUnderWay_;
    medium_->write(record_, [this, save](SettingsKept kept) { saved(save, std::move(kept)); });
}

// A failure is told once: the retries that follow it are quiet until one succeeds, and that one
// says so, so the log shows when an unlock made on a full disk reached it. Saves end in order;
// only the newest says whether everything is kept.
void SettingsStore::saved(std::uint64_t save, SettingsKept kept) {
    --savesUnderWay_;
    if (kept.record) heard(*kept.record);
    const bool ok = kept.error.empty();
    if (!ok) {
        savedToDisk_ = false;
        if (!failureTold_) {
            failureTold_ = true;
            log_.write(std::string(kLogPrefix) + "could not save " + kept.error +
                       " (the values stay in memory; saving is tried again every few seconds, "
                       "at the next scene change and at quit)");
        }
        return;
    }
    if (save != savesStarted_) return;
    savedToDisk_ = true;
    if (failureTold_) {
        failureTold_ = false;
        log_.write(std::string(kLogPrefix) + "saved " + medium_->where() + " at last (" +
                   valueCount(record_.values.size()) + ")");
    }
}

void SettingsStore::heard(const std::string& record) {
    LoadResult<SettingsRecord> parsed = parseRecord(record, medium_->where());
    if (!parsed) {
        log_.write(std::string(kLogPrefix) + "ignored what another copy kept: " + parsed.error());
        return;
    }
    heard_ = heard_ ? mergeSettings(*heard_, *parsed, rules_) : std::move(*parsed);
}

void SettingsStore::takeUpHeard() {
    if (!heard_) return;
    lastStamp_ = std::max(lastStamp_, heard_->newest());
    record_ = mergeSettings(record_, *heard_, rules_);
    heard_.reset();
}

}  // namespace engine
