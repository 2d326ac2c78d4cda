#include "engine/SceneLoader.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {
using nlohmann::json;

// Thrown inside the loader only, and caught before the loader returns.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Context {
    Engine& engine;
    const std::string& file;
    const std::string& scene;
    std::string path;  // object path, e.g. "Kitchen/Sink"

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        std::string where = file;
        if (!path.empty()) where += ": " + path;
        if (!field.empty()) where += ": " + field;
        throw LoadError(where + ": " + problem);
    }
};

const ObjectResolver kNoObjects = [](const std::string&) { return ObjectRef{}; };

template <class T>
void get(const Context& c, const json& j, const std::string& key, T& out, const std::string& prefix) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::string error = fieldio::read(*it, out, kNoObjects);
    if (!error.empty()) c.fail(prefix + key, error);
}

void allowOnly(const Context& c, const json& j, std::initializer_list<const char*> keys,
               const std::string& prefix) {
    if (!j.is_object()) c.fail(prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1), "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) c.fail(prefix + it.key(), "unknown field");
    }
}

void readSprite(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"collection", "sprite", "color", "sortingOrder", "pivot", "size", "textureOffset"},
              "sprite.");
    SpriteRenderer s;
    get(c, j, "collection", s.collection, "sprite.");
    get(c, j, "sprite", s.sprite, "sprite.");
    get(c, j, "color", s.color, "sprite.");
    get(c, j, "sortingOrder", s.sortingOrder, "sprite.");
    get(c, j, "pivot", s.pivot, "sprite.");
    get(c, j, "size", s.size, "sprite.");
    get(c, j, "textureOffset", s.textureOffset, "sprite.");
    if (s.sprite.empty()) c.fail("sprite.sprite", "missing sprite name");
    if (c.engine.assets().spriteFile(c.scene, s.sprite).empty())
        c.fail("sprite.sprite", "no sprite named \"" + s.sprite + "\" in scene " + c.scene);
    o.sprite = s;
}

void readCollider(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"centre", "size", "enabled", "trigger", "is2D"}, "collider.");
    BoxCollider b;
    get(c, j, "centre", b.centre, "collider.");
    get(c, j, "size", b.size, "collider.");
    get(c, j, "enabled", b.enabled, "collider.");
    get(c, j, "trigger", b.trigger, "collider.");
    get(c, j, "is2D", b.is2D, "collider.");
    o.collider = b;
}

void readAudio(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"clip", "loop", "volume", "playOnAwake"}, "audio.");
    AudioSource& a = o.addAudio();
    get(c, j, "clip", a.clip, "audio.");
    get(c, j, "loop", a.loop, "audio.");
    get(c, j, "volume", a.volume, "audio.");
    get(c, j, "playOnAwake", a.playOnAwake, "audio.");
    if (!c.engine.assets().hasSound(a.clip)) c.fail("audio.clip", "no sound named \"" + a.clip + "\"");
}

void readParticles(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"preset", "sortingOrder", "playOnAwake"}, "particles.");
    std::string preset;
    bool playOnAwake = false;
    get(c, j, "preset", preset, "particles.");
    get(c, j, "playOnAwake", playOnAwake, "particles.");
    if (!c.engine.assets().hasParticlePreset(preset))
        c.fail("particles.preset", "no particle preset named \"" + preset + "\"");
    int order = c.engine.assets().particles()->find(preset)->sortingOrder;  // the preset's unless set
    get(c, j, "sortingOrder", order, "particles.");
    ParticleSystem& p = o.addParticles(preset, order);
    if (playOnAwake) p.play();
}

void readTapButton(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"enabled", "message", "target"}, "tapButton.");
    TapButton t;
    get(c, j, "enabled", t.enabled, "tapButton.");
    get(c, j, "message", t.message, "tapButton.");
    get(c, j, "target", t.target, "tapButton.");
    if (t.message.empty()) c.fail("tapButton.message", "missing message name");
    o.tapButton = t;
}

void readButton(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"enabled", "interactable", "onClick"}, "button.");
    UiButton b;
    get(c, j, "enabled", b.enabled, "button.");
    get(c, j, "interactable", b.interactable, "button.");
    if (auto it = j.find("onClick"); it != j.end()) {
        if (!it->is_array()) c.fail("button.onClick", "expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string prefix = "button.onClick[" + std::to_string(i) + "].";
            const json& a = (*it)[i];
            allowOnly(c, a, {"target", "method", "arg"}, prefix);
            ClickAction action;
            get(c, a, "target", action.target, prefix);
            get(c, a, "method", action.method, prefix);
            if (a.contains("arg")) {
                int arg = 0;
                get(c, a, "arg", arg, prefix);
                action.argument = arg;
            }
            if (action.target.empty() || action.method.empty())
                c.fail(prefix + "method", "a click needs a target and a method");
            b.onClick.push_back(std::move(action));
        }
    }
    o.button = b;
}

void readImage(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"sprite", "color", "fill", "enabled"}, "image.");
    UiImage im;
    get(c, j, "sprite", im.sprite, "image.");
    get(c, j, "color", im.color, "image.");
    get(c, j, "fill", im.fill, "image.");
    get(c, j, "enabled", im.enabled, "image.");
    if (!im.sprite.empty() && c.engine.assets().spriteFile(c.scene, im.sprite).empty())
        c.fail("image.sprite", "no sprite named \"" + im.sprite + "\" in scene " + c.scene);
    if (im.fill < 0.0f || im.fill > 1.0f) c.fail("image.fill", "expected a number in 0..1");
    o.image = im;
}

void readText(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"text", "enabled", "color", "fontSize"}, "text.");
    UiText t;
    get(c, j, "text", t.text, "text.");
    get(c, j, "enabled", t.enabled, "text.");
    get(c, j, "color", t.color, "text.");
    get(c, j, "fontSize", t.fontSize, "text.");
    o.text = t;
}

void readSlider(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"value", "interactable"}, "slider.");
    UiSlider s;
    get(c, j, "value", s.value, "slider.");
    get(c, j, "interactable", s.interactable, "slider.");
    o.slider = s;
}

void readUiRect(const Context& c, const json& j, Object& o) {
    allowOnly(c, j, {"size"}, "ui.");
    UiRect r;
    get(c, j, "size", r.size, "ui.");
    o.uiRect = r;
}

struct PendingBehaviour {
    ObjectId object;
    std::unique_ptr<Behaviour> behaviour;
    const json* fields;
    std::string path;
    std::string prefix;
};

void readObject(Context& c, const json& j, Object* parent, std::vector<PendingBehaviour>& pending) {
    const std::string parentPath = c.path;
    if (!j.is_object()) c.fail("", "expected an object");
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        c.fail("name", "every object needs a name");
    c.path = parentPath.empty() ? nameIt->get<std::string>() : parentPath + "/" + nameIt->get<std::string>();
    allowOnly(c, j,
              {"name", "tag", "active", "position", "rotation", "scale", "sprite", "collider", "audio",
               "particles", "tapButton", "ui", "button", "image", "text", "slider", "behaviours",
               "children"},
              "");
    Object& o = c.engine.world().create(nameIt->get<std::string>(), parent);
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
    static const std::pair<const char*, Reader> kComponents[] = {
        {"sprite", readSprite},   {"collider", readCollider},   {"audio", readAudio},
        {"particles", readParticles}, {"tapButton", readTapButton}, {"ui", readUiRect},
        {"button", readButton},   {"image", readImage},         {"text", readText},
        {"slider", readSlider},
    };
    for (const auto& [key, reader] : kComponents)
        if (auto it = j.find(key); it != j.end()) reader(c, *it, o);
    const bool isUi = o.uiRect.has_value();
    if (!isUi && (o.button || o.image || o.text || o.slider))
        c.fail("ui", "a button, image, text or slider needs a \"ui\" rectangle");

    if (auto it = j.find("behaviours"); it != j.end()) {
        if (!it->is_array()) c.fail("behaviours", "expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string prefix = "behaviours[" + std::to_string(i) + "]";
            const json& b = (*it)[i];
            allowOnly(c, b, {"class", "fields"}, prefix + ".");
            if (!b.contains("class") || !b["class"].is_string()) c.fail(prefix + ".class", "missing class name");
            const std::string cls = b["class"].get<std::string>();
            auto behaviour = c.engine.registry().create(cls);
            if (!behaviour) c.fail(prefix + ".class", "no behaviour class named \"" + cls + "\"");
            const json* fields = b.contains("fields") ? &b["fields"] : nullptr;
            if (fields != nullptr && !fields->is_object()) c.fail(prefix + ".fields", "expected an object");
            pending.push_back({o.id(), std::move(behaviour), fields, c.path, prefix});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) c.fail("children", "expected an array");
        for (const json& child : *it) readObject(c, child, &o, pending);
    }
    c.path = parentPath;
}

// Field values may name any object of the scene, so they are set once all objects exist.
void setFields(Context& c, std::vector<PendingBehaviour>& pending) {
    World& world = c.engine.world();
    const ObjectResolver resolve = [&world](const std::string& name) {
        auto all = world.findAll(name);
        return all.empty() ? ObjectRef{} : ObjectRef(all.front());
    };
    for (auto& p : pending) {
        if (p.fields == nullptr) continue;
        c.path = p.path;
        const FieldTable& table = p.behaviour->fields();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string field = p.prefix + ".fields." + it.key();
            const FieldTable::Entry* entry = table.find(it.key());
            if (entry == nullptr)
                c.fail(field, "class " + std::string(p.behaviour->className()) + " has no such field");
            std::string error = entry->set(*p.behaviour, *it, resolve);
            if (!error.empty()) c.fail(field, error);
        }
    }
}
}  // namespace

std::string SceneLoader::loadFile(const std::filesystem::path& file, const std::string& sceneName) {
    std::ifstream in(file);
    if (!in) return file.string() + ": cannot open the scene file";
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        return file.string() + ": not valid JSON (" + e.what() + ")";
    }
    return load(doc, file.string(), sceneName);
}

std::string SceneLoader::load(const json& scene, const std::string& file, const std::string& sceneName) {
    Context c{*engine_, file, sceneName, ""};
    std::vector<PendingBehaviour> pending;
    try {
        allowOnly(c, scene, {"objects", "camera"}, "");
        if (auto cam = scene.find("camera"); cam != scene.end()) {
            allowOnly(c, *cam, {"aspect"}, "camera.");
            float aspect = engine_->camera().aspect();
            get(c, *cam, "aspect", aspect, "camera.");
            if (aspect <= 0.0f) c.fail("camera.aspect", "expected a positive number");
            engine_->camera().setAspect(aspect);
        }
        auto objects = scene.find("objects");
        if (objects == scene.end() || !objects->is_array()) c.fail("objects", "expected an array of objects");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            c.path = "";
            readObject(c, (*objects)[i], nullptr, pending);
        }
        setFields(c, pending);
    } catch (const LoadError& e) {
        pending.clear();
        engine_->world().clearScene();  // nothing of a broken scene starts
        return e.what();
    }
    for (auto& p : pending)
        if (Object* o = engine_->world().resolve(p.object)) o->addBehaviour(std::move(p.behaviour));
    engine_->world().forEachActive([](Object& o) {
        if (o.audio && o.audio->playOnAwake && !o.destroyPending()) o.audio->play();
    });
    return {};
}

}  // namespace engine
