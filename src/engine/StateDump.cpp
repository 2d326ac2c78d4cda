/*
 * Reads the live engine into one JSON document: frame, time and scene, then settings, log and
 * failures, and last an entry for each object the world visits. Keys keep the order in which they
 * are assigned, and the caller's two hooks add theirs to the same document at fixed points along
 * the way. Object floats go through a decimal round trip before they are stored. Writing to a file
 * builds the whole document first, then turns it into text.
 */
#include "engine/StateDump.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/OutputFile.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Texts.h"
#include "engine/tween/Tweens.h"

namespace engine {

using nlohmann::ordered_json;

// Widening 0.1f directly would give a double that prints as 0.10000000149011612. Going through the
// float's own short text, "0.1", gives the double nearest to 0.1, which prints as 0.1.
double jsonFloat(float value) {
    char buffer[32];
    // One byte is held back for the terminator that strtod needs.
    auto [end, ec] = writeNumber(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

namespace {
ordered_json vec(Vec3 v) {
    return ordered_json::array({jsonFloat(v.x), jsonFloat(v.y), jsonFloat(v.z)});
}

ordered_json colour(Color c) {
    return ordered_json::array({jsonFloat(c.r), jsonFloat(c.g), jsonFloat(c.b), jsonFloat(c.a)});
}

// The keys are unique and already sorted, so they are appended as they come: the object's own
// insertion looks for an existing key first, which made a dump of many keys quadratic.
ordered_json dumpSettings(const std::map<std::string, int>& values) {
    ordered_json settings = ordered_json::object();
    auto& entries = settings.get_ref<ordered_json::object_t&>();
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.Container::emplace_back(key, value);
    return settings;
}

// An optional part gets a key only when the object has it, so a missing key means a missing part,
// not a disabled one.
ordered_json dumpObject(Engine& engine, Object& o) {
    ordered_json j;
    j["name"] = o.name();
    j["parent"] = o.parent() != nullptr ? ordered_json(o.parent()->name()) : ordered_json(nullptr);
    j["persistent"] = o.persistent();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["tag"] = o.tag();
    j["position"] = vec(o.position());
    j["localPosition"] = vec(o.localPosition());
    j["rotation"] = vec(o.localRotation());
    j["scale"] = vec(o.localScale());
    if (o.sprite)
        j["sprite"] = {{"sprite", o.sprite->sprite},
                       {"color", colour(o.sprite->color)},
                       {"sortingOrder", o.sprite->sortingOrder}};
    if (o.collider)  // size and offset as the scene gives them, before the object's scale
        j["collider"] = {{"enabled", o.collider->enabled},
                         {"size", vec(o.collider->size)},
                         {"offset", vec(o.collider->centre)}};
    if (o.tapButton) j["button"] = {{"enabled", o.tapButton->enabled}};
    if (o.uiRect) {
        // Made an object up front, so a UI object with none of the parts below is written as {}
        // and not as null.
        ordered_json ui = ordered_json::object();
        // A UI object can mix these parts but has one "enabled" key: the button's wins, then the
        // text's, then the image's. A disabled image on an enabled button therefore shows as true,
        // and a slider alone gets no such key.
        if (o.button) {
            ui["interactable"] = o.button->interactable;
            ui["enabled"] = o.button->enabled;
        } else if (o.text) {
            ui["enabled"] = o.text->enabled;
        } else if (o.image) {
            ui["enabled"] = o.image->enabled;
        }
        if (o.image) ui["fill"] = jsonFloat(o.image->fill);
        if (o.slider) ui["value"] = jsonFloat(o.slider->value);
        if (o.text) ui["text"] = Texts::format(o.text->text, o.text->args);
        j["ui"] = std::move(ui);
    }
    if (o.panel) j["panel"] = {{"enabled", o.panel->enabled}};
    if (o.audio) j["audio"] = {{"playing", o.audio->isPlaying()}};
    if (o.particles()) j["particles"] = {{"playing", o.particles()->isPlaying()}};
    ordered_json behaviours = ordered_json::array();
    for (Behaviour* b : o.behaviours()) behaviours.push_back(std::string(b->className()));
    j["behaviours"] = std::move(behaviours);
    j["tweens"] = engine.tweens().count(o);
    return j;
}
}  // namespace

ordered_json dumpState(Engine& engine, const DumpExtras& extras) {
    ordered_json d;
    d["frame"] = engine.time().frameCount();
    d["time"] = engine.time().now();
    d["scene"] = {{"index", engine.scenes().activeIndex()}, {"name", engine.scenes().activeName()}};
    // An unset hook is an empty std::function, and calling one would throw.
    if (extras.afterScene) extras.afterScene(d);
    d["settings"] = dumpSettings(engine.settings().values());
    d["log"] = engine.log().lines();
    d["logDropped"] = engine.log().dropped();
    d["failures"] = engine.failures().lines();
    if (extras.afterLog) extras.afterLog(d);
    ordered_json objects = ordered_json::array();
    engine.world().forEach([&](Object& o) { objects.push_back(dumpObject(engine, o)); });
    d["objects"] = std::move(objects);
    return d;
}

std::string writeStateDump(Engine& engine, const std::string& file, const DumpExtras& extras) {
    // Text reaches the dump already made valid (see Log::write); should any other string not be
    // UTF-8, it is written with a replacement character rather than losing the whole dump.
    const std::string text =
        dumpState(engine, extras).dump(2, ' ', false, ordered_json::error_handler_t::replace);
    // The text is indented by two spaces, and valid non-ASCII characters stay as UTF-8 instead of
    // being escaped.
    return writeOutputFile(file, text + '\n', "state dump");
}

}  // namespace engine
