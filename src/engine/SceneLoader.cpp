/*
 * Builds a scene's objects in the world from JSON and refuses the whole scene at the first error.
 * readObject() creates the objects depth first and fills their components through a table of
 * readers, while behaviours are created but held back in a pending list. Once the objects exist,
 * setFields() fills the behaviours' fields, which may name other objects; load() then attaches the
 * behaviours and last starts the sounds that play on awake. A Context passed through these steps
 * carries the object path for messages, and its fail() throws a SceneError that load() catches,
 * clears the scene and returns as a LoadError.
 */
#include "engine/SceneLoader.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/Assets.h"
#include "engine/BehaviourRegistry.h"
#include "engine/Camera.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/Printable.h"
#include "engine/World.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {
using nlohmann::json;

// Thrown inside the loader only, and caught before the loader returns.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Holds references only, so the engine and both strings must outlive it; load() keeps it on its
// own stack. A const Context still gives a changeable engine, which is how the readers reach the
// assets.
struct Context {
    Engine& engine;
    const std::string& file;
    const std::string& scene;
    // The object path, one segment a level ("Kitchen", "Sink"), joined only for a message: a
    // whole path kept per level would cost the square of the depth.
    std::vector<std::string> path;
    std::vector<ObjectId> awake;  // objects of this scene whose sound plays once it has loaded

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        std::string where = file;
        for (std::size_t i = 0; i < path.size(); ++i) where += (i == 0 ? ": " : "/") + path[i];
        if (!field.empty()) where += ": " + field;
        // Names and keys come from the file: shown escaped, the message stays one line.
        throw SceneError(printable(where + ": " + problem));
    }
};

// Components are read while later objects do not exist yet, so their fields get this resolver,
// which answers every name with an empty reference. Only setFields() uses one that searches the
// world.
const ObjectResolver kNoObjects = [](const std::string&) { return ObjectRef{}; };

// A missing key is not an error and leaves `out` as it was, so the value a caller puts there
// beforehand is the default. A value that is present but cannot be read ends the load.
template <class T>
void get(const Context& c, const json& j, const std::string& key, T& out,
         const std::string& prefix) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::string error = fieldio::read(*it, out, kNoObjects);
    if (!error.empty()) c.fail(prefix + key, error);
}

// `prefix` ends in a dot, or is empty at the top of an object. It is put before an unknown key
// ("sprite." and "colour" give "sprite.colour") and loses its dot when the block itself is at
// fault ("sprite").
void allowOnly(const Context& c, const json& j, std::initializer_list<const char*> keys,
               const std::string& prefix) {
    // This test has to come first: asking an iterator for its key throws a JSON library exception
    // on anything but an object, and load() catches only SceneError.
    if (!j.is_object())
        c.fail(prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1), "expected an object");
    // A key outside the list is refused rather than skipped, so a misspelt field is reported
    // instead of quietly leaving its default in place.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) c.fail(prefix + it.key(), "unknown field");
    }
}

// One component's block of fields: only the listed keys are allowed, and errors name the field
// with the block's prefix ("sprite.color").
class Block {
public:
    // Making a Block is already the check: a value that is not an object, or has a key outside
    // `keys`, fails before any field is read. A new field must be added to this list as well as
    // read. The JSON and the context are held by reference, so a Block stays local to its reader.
    Block(const Context& c, const json& j, std::string prefix,
          std::initializer_list<const char*> keys)
        : c_(c), j_(j), prefix_(std::move(prefix)) {
        allowOnly(c, j, keys, prefix_);
    }
    template <class T>
    void get(const std::string& key, T& out) const {
        engine::get(c_, j_, key, out, prefix_);
    }
    bool has(const std::string& key) const { return j_.contains(key); }
    const std::string& prefix() const { return prefix_; }
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        c_.fail(prefix_ + key, problem);
    }
    /// The sprite must exist in this scene's art, the shared art or the emoji.
    void requireSprite(const std::string& key, const std::string& sprite) const {
        // Comes before the lookup, so a name that leads out of the data folder is never used to
        // search for a file.
        if (!Assets::isPlainSpriteName(sprite))
            fail(key, "sprite name \"" + sprite + "\" leads out of the data folder");
        if (c_.engine.assets().spriteFile(c_.scene, sprite).empty())
            fail(key, "no sprite named \"" + sprite + "\" in scene " + c_.scene);
    }

private:
    const Context& c_;
    const json& j_;
    std::string prefix_;
};

// Fills a local renderer and copies it to the object once the checks pass; keys that are missing
// keep SpriteRenderer's own defaults. The sprite name is the one field that must be given, as an
// empty one has its own message.
void readSprite(const Context& c, const json& j, Object& o) {
    const Block b(
        c, j, "sprite.",
        {"collection", "sprite", "color", "sortingOrder", "pivot", "size", "textureOffset"});
    SpriteRenderer s;
    b.get("collection", s.collection);
    b.get("sprite", s.sprite);
    b.get("color", s.color);
    b.get("sortingOrder", s.sortingOrder);
    b.get("pivot", s.pivot);
    b.get("size", s.size);
    b.get("textureOffset", s.textureOffset);
    if (s.sprite.empty()) b.fail("sprite", "missing sprite name");
    b.requireSprite("sprite", s.sprite);
    o.sprite = s;
}

// Every field is optional here, and those left out keep the defaults of BoxCollider.
void readCollider(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "collider.", {"centre", "size", "enabled", "trigger", "is2D"});
    BoxCollider box;
    b.get("centre", box.centre);
    b.get("size", box.size);
    b.get("enabled", box.enabled);
    b.get("trigger", box.trigger);
    b.get("is2D", box.is2D);
    o.collider = box;
}

// Fills the source in place on the object, so a failed check leaves it half set; load() then
// clears the scene. Nothing is played here: readObject() notes the object and load() starts the
// sound at the end.
void readAudio(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "audio.", {"clip", "loop", "volume", "playOnAwake"});
    AudioSource& a = o.addAudio();
    b.get("clip", a.clip);
    b.get("loop", a.loop);
    b.get("volume", a.volume);
    b.get("playOnAwake", a.playOnAwake);
    if (!c.engine.assets().hasSound(a.clip)) b.fail("clip", "no sound named \"" + a.clip + "\"");
}

// The preset's existence must be tested before find() is dereferenced for its sorting order. That
// order is the starting value, so a "sortingOrder" in the scene replaces it and a missing one
// leaves it. Unlike a sound, a system with "playOnAwake" is started right here.
void readParticles(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "particles.", {"preset", "sortingOrder", "playOnAwake"});
    std::string preset;
    bool playOnAwake = false;
    b.get("preset", preset);
    b.get("playOnAwake", playOnAwake);
    if (!c.engine.assets().hasParticlePreset(preset))
        b.fail("preset", "no particle preset named \"" + preset + "\"");
    int order =
        c.engine.assets().particles()->find(preset)->sortingOrder;  // the preset's unless set
    b.get("sortingOrder", order);
    ParticleSystem& p = o.addParticles(preset, order);
    if (playOnAwake) p.play();
}

// Only the message is required; a missing target is accepted and keeps TapButton's default.
void readTapButton(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "tapButton.", {"enabled", "message", "target"});
    TapButton t;
    b.get("enabled", t.enabled);
    b.get("message", t.message);
    b.get("target", t.target);
    if (t.message.empty()) b.fail("message", "missing message name");
    o.tapButton = t;
}

// A list of click actions under `key` of a component block ("button.onClick", "panel.onBack").
std::vector<ClickAction> readActions(const Context& c, const json& j, const Block& b,
                                     const std::string& key) {
    std::vector<ClickAction> actions;
    // A missing list means no actions, and so does an empty array; anything else that is not an
    // array is an error.
    auto it = j.find(key);
    if (it == j.end()) return actions;
    if (!it->is_array()) b.fail(key, "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The index goes into the prefix, so a problem in the second click of a button is reported
        // under "button.onClick[1].".
        const Block a(c, (*it)[i], b.prefix() + key + "[" + std::to_string(i) + "].",
                      {"target", "method", "arg"});
        ClickAction action;
        a.get("target", action.target);
        a.get("method", action.method);
        // The argument is set only when the key is there; otherwise it keeps ClickAction's
        // default.
        if (a.has("arg")) {
            int arg = 0;
            a.get("arg", arg);
            action.argument = arg;
        }
        // Tested on the values and not on the keys, so an empty string is refused just like a
        // missing one. The message names "method" in both cases.
        if (action.target.empty() || action.method.empty())
            a.fail("method", "a click needs a target and a method");
        actions.push_back(std::move(action));
    }
    return actions;
}

// The click list is read from the same JSON as the block. "onClick" must still stand in the
// block's key list, or the block would refuse it as unknown.
void readButton(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "button.", {"enabled", "interactable", "onClick"});
    UiButton button;
    b.get("enabled", button.enabled);
    b.get("interactable", button.interactable);
    button.onClick = readActions(c, j, b, "onClick");
    o.button = button;
}

// Works as readButton() does, with the actions taken from "onBack".
void readPanel(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "panel.", {"enabled", "onBack"});
    UiPanel panel;
    b.get("enabled", panel.enabled);
    panel.onBack = readActions(c, j, b, "onBack");
    o.panel = panel;
}

void readImage(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "image.", {"sprite", "color", "fill", "enabled"});
    UiImage im;
    b.get("sprite", im.sprite);
    b.get("color", im.color);
    b.get("fill", im.fill);
    b.get("enabled", im.enabled);
    if (!im.sprite.empty()) b.requireSprite("sprite", im.sprite);  // no sprite: a plain rectangle
    // Both ends are allowed, so 0 and 1 pass and 1.01 fails.
    if (im.fill < 0.0f || im.fill > 1.0f) b.fail("fill", "expected a number in 0..1");
    o.image = im;
}

void readText(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "text.", {"text", "enabled", "color", "fontSize", "align"});
    UiText t;
    b.get("text", t.text);
    // The alignment is a word in the file, so it is read into a local string and checked here
    // before it becomes an enum value. Without the key the text keeps UiText's default alignment.
    if (b.has("align")) {
        std::string align;
        b.get("align", align);
        if (align != "centre" && align != "start")
            b.fail("align", "expected \"centre\" or \"start\" (where a reader's lines begin)");
        t.align = align == "start" ? TextAlign::Start : TextAlign::Centre;
    }
    b.get("enabled", t.enabled);
    b.get("color", t.color);
    b.get("fontSize", t.fontSize);
    o.text = t;
}

void readSlider(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "slider.", {"value", "interactable"});
    UiSlider s;
    b.get("value", s.value);
    b.get("interactable", s.interactable);
    o.slider = s;
}

// The rectangle is what makes an object part of the UI: readObject() refuses a button, image, text
// or slider on an object that has none.
void readUiRect(const Context& c, const json& j, Object& o) {
    const Block b(c, j, "ui.", {"size"});
    UiRect r;
    b.get("size", r.size);
    o.uiRect = r;
}

// A behaviour made but not yet attached. `fields` points into the scene's JSON, which must stay
// alive until setFields() is done, and is null when the entry has no "fields". The object is kept
// by id and looked up again when needed, and `prefix` ("behaviours[0]") starts the field name in
// messages.
struct PendingBehaviour {
    ObjectId object;
    std::unique_ptr<Behaviour> behaviour;
    const json* fields;
    std::string prefix;
};

// Reads one object and, level by level, its children. `slot` names the object until its own name
// is known ("objects[2]", "children[0]"), so a broken entry is reported where it is.
void readObject(Context& c, const json& j, Object* parent, std::vector<PendingBehaviour>& pending,
                std::string slot) {
    // The matching pop is at the end of the function. A throw skips it, which does no harm, as the
    // message has been built by then and the load is given up.
    c.path.push_back(std::move(slot));
    // The segment was just pushed, so a top-level object counts as level 1 and kMaxDepth levels
    // are allowed. The test stands before the recursion, which bounds the stack that a deeply
    // nested file can use.
    if (c.path.size() > SceneLoader::kMaxDepth)
        c.fail("", "objects nested more than " + std::to_string(SceneLoader::kMaxDepth) +
                       " levels deep");
    if (!j.is_object()) c.fail("", "expected an object");
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        c.fail("name", "every object needs a name");
    // From here on messages show the name in place of the slot: "objects[2]" becomes "Kitchen".
    // The key check below comes after this, so that an unknown field is reported under the name.
    c.path.back() = nameIt->get<std::string>();
    allowOnly(c, j,
              {"name", "tag", "active", "position", "rotation", "scale", "sprite", "collider",
               "audio", "particles", "tapButton", "ui", "button", "image", "text", "slider",
               "panel", "behaviours", "children"},
              "");
    // The object joins the world before the rest of it has been checked; a later failure is undone
    // by clearing the scene in load(). The reference is used until the last child has been read,
    // so it relies on the world not moving objects while others are created.
    Object& o = c.engine.world().create(nameIt->get<std::string>(), parent);
    // These locals hold the defaults for missing keys: an active object tagged "Untagged", at the
    // origin of its parent, unrotated and at scale 1.
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position, rotation, scale{1, 1, 1};
    get(c, j, "tag", tag, "");
    get(c, j, "active", active, "");
    get(c, j, "position", position, "");
    get(c, j, "rotation", rotation, "");
    get(c, j, "scale", scale, "");
    o.setTag(tag);
    o.setLocalPosition(position);
    o.setLocalRotation(rotation);
    o.setLocalScale(scale);
    o.setActive(active);

    using Reader = void (*)(const Context&, const json&, Object&);
    // Components are read in the order of this table, whatever their order in the file. A new
    // component needs an entry here and its key in the list of allowed fields above, which would
    // otherwise refuse it first.
    static const std::pair<const char*, Reader> kComponents[] = {
        {"sprite", readSprite},       {"collider", readCollider},   {"audio", readAudio},
        {"particles", readParticles}, {"tapButton", readTapButton}, {"ui", readUiRect},
        {"button", readButton},       {"image", readImage},         {"text", readText},
        {"slider", readSlider},       {"panel", readPanel},
    };
    for (const auto& [key, reader] : kComponents)
        if (auto it = j.find(key); it != j.end()) reader(c, *it, o);
    // Only noted, because a later object may still fail the load, and no sound of a broken scene
    // should be heard.
    if (o.audio && o.audio->playOnAwake) c.awake.push_back(o.id());
    // Can be decided only after the readers have run, since they are what fills these members.
    const bool isUi = o.uiRect.has_value();
    if (!isUi && (o.button || o.image || o.text || o.slider))
        c.fail("ui", "a button, image, text or slider needs a \"ui\" rectangle");

    if (auto it = j.find("behaviours"); it != j.end()) {
        if (!it->is_array()) c.fail("behaviours", "expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string prefix = "behaviours[" + std::to_string(i) + "]";
            const json& b = (*it)[i];
            allowOnly(c, b, {"class", "fields"}, prefix + ".");
            // The `contains` test must come first, as reading a missing key from a const JSON
            // object with [] is undefined behaviour.
            if (!b.contains("class") || !b["class"].is_string())
                c.fail(prefix + ".class", "missing class name");
            const std::string cls = b["class"].get<std::string>();
            // An unknown class gives null here, so it is reported at its place in the file, before
            // any behaviour of the scene is attached.
            auto behaviour = c.engine.registry().create(cls);
            if (!behaviour) c.fail(prefix + ".class", "no behaviour class named \"" + cls + "\"");
            const json* fields = b.contains("fields") ? &b["fields"] : nullptr;
            if (fields != nullptr && !fields->is_object())
                c.fail(prefix + ".fields", "expected an object");
            // An object's own behaviours are queued before those of its children, so load()
            // attaches them parent first and in file order.
            pending.push_back({o.id(), std::move(behaviour), fields, prefix});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) c.fail("children", "expected an array");
        for (std::size_t i = 0; i < it->size(); ++i)
            readObject(c, (*it)[i], &o, pending, "children[" + std::to_string(i) + "]");
    }
    c.path.pop_back();
}

// Field values may name any object of the scene, so they are set once all objects exist.
void setFields(Context& c, std::vector<PendingBehaviour>& pending) {
    World& world = c.engine.world();
    // Many items often name the same object; each name is looked up once.
    std::unordered_map<std::string, ObjectRef> resolved;
    const ObjectResolver resolve = [&](const std::string& name) {
        auto [it, added] = resolved.try_emplace(name);
        if (added) {
            // When several objects share a name, the first one findAll() gives is used. When there
            // is none, the empty reference is kept in the map, so the name is not searched for
            // again; whether that counts as an error is left to the field's setter.
            auto all = world.findAll(name);
            if (!all.empty()) it->second = ObjectRef(all.front());
        }
        return it->second;
    };
    for (auto& p : pending) {
        if (p.fields == nullptr) continue;
        // The path was unwound when readObject() returned, so it is built again from the object's
        // parents. The walk goes from the object up to the root and inserts at the front, which
        // gives root-first order: "Sink", then "Kitchen" before it.
        auto fail = [&](const std::string& field, const std::string& problem) {
            c.path.clear();
            for (const Object* o = world.resolve(p.object); o != nullptr; o = o->parent())
                c.path.insert(c.path.begin(), o->name());
            c.fail(field, problem);
        };
        const FieldTable& table = p.behaviour->fields();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string field = p.prefix + ".fields." + it.key();
            const FieldTable::Entry* entry = table.find(it.key());
            // A field the class does not declare ends the load, as an unknown key does elsewhere
            // in the scene.
            if (entry == nullptr)
                fail(field,
                     "class " + std::string(p.behaviour->className()) + " has no such field");
            std::string error = entry->set(*p.behaviour, *it, resolve);
            if (!error.empty()) fail(field, error);
        }
    }
}
}  // namespace

// A file that cannot be read or parsed is returned as an error before the world is touched. The
// temporary made by file.string() lives until load() returns, which matters because the Context
// there refers to it.
LoadResult<void> SceneLoader::loadFile(const std::filesystem::path& file,
                                       const std::string& sceneName) {
    LoadResult<json> doc = readJsonFile(file);
    if (!doc) return LoadError{doc.error()};
    return load(*doc, file.string(), sceneName);
}

// Either the whole scene is loaded, or its objects are cleared and the error returned.
LoadResult<void> SceneLoader::load(const json& scene, const std::string& file,
                                   const std::string& sceneName) {
    Context c{*engine_, file, sceneName, {}};
    std::vector<PendingBehaviour> pending;
    try {
        allowOnly(c, scene, {"objects", "camera"}, "");
        if (auto cam = scene.find("camera"); cam != scene.end()) {
            allowOnly(c, *cam, {"aspect"}, "camera.");
            // Starts from the camera's present aspect, so a "camera" block without the field sets
            // the same value again.
            float aspect = engine_->camera().aspect();
            get(c, *cam, "aspect", aspect, "camera.");
            if (aspect <= 0.0f) c.fail("camera.aspect", "expected a positive number");
            engine_->camera().setAspect(aspect);
        }
        auto objects = scene.find("objects");
        // The array must be there but may be empty, which gives a scene without objects.
        if (objects == scene.end() || !objects->is_array())
            c.fail("objects", "expected an array of objects");
        for (std::size_t i = 0; i < objects->size(); ++i)
            readObject(c, (*objects)[i], nullptr, pending, "objects[" + std::to_string(i) + "]");
        setFields(c, pending);
    } catch (const SceneError& e) {
        // Behaviours not yet attached are destroyed first, before the objects their fields may
        // refer to are cleared.
        pending.clear();
        engine_->world().clearScene();  // nothing of a broken scene starts
        return LoadError{e.what()};
    }
    // Reached only when every field of every behaviour has been set, so none is attached to a
    // half-read scene. If an id no longer resolves, its behaviour is not attached and goes when
    // `pending` does.
    for (auto& p : pending)
        if (Object* o = engine_->world().resolve(p.object)) o->addBehaviour(std::move(p.behaviour));
    // Only this scene's objects wake: music kept from an earlier scene plays on unbroken.
    for (const ObjectId id : c.awake) {
        // Looked up again because the behaviours have been attached in the meantime. An object
        // that is gone, inactive itself or through a parent, or about to be destroyed stays
        // silent. The ids were noted only for objects with an audio source.
        Object* o = engine_->world().resolve(id);
        if (o != nullptr && o->activeInHierarchy() && !o->destroyPending()) o->audio->play();
    }
    return {};
}

}  // namespace engine
