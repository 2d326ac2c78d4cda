#pragma once
// Base of every game behaviour: the engine calls these hooks in the frame order of the engine
// contract. A class lists the methods that are called by name and the fields scene data may set.
//
// The lifecycle. A behaviour is awake (has heard onEnable without a matching onDisable) exactly
// while it is enabled, not removed, and on an active object that is not being destroyed. Three
// transitions change what it has heard, and each is written once, in Behaviour.cpp: settle()
// brings the awake state up to date with the flags (onEnable or onDisable), detach() ends the
// behaviour (onDisable if it was awake, then onDestroy), ensureStarted() runs onStart. Whatever
// changes a flag (setEnabled, Object::setActive, re-parenting, adding, removal, destruction)
// calls one of them and lets it work out what the behaviour must hear; a change that reaches a
// whole subtree goes through Object::propagate.
//
// No callback before onStart. Apart from onCreate, onEnable, onDisable and onDestroy, a behaviour
// hears nothing until its onStart has run. onStart runs at the beginning of the frame after the
// behaviour was added (or woke up), or earlier in that frame, just before the first pointer
// callback, contact callback or call by name (delayed call, button message, click action, tween
// completion) that reaches it, whichever comes first. A behaviour that cannot start yet (disabled,
// or on an inactive object) receives none of them. onUpdate and step routines never trigger a
// start: they wait for the one at the beginning of the frame. Every event path passes through
// readyForEvent() or ensureStarted() below, and the frame's own starts go through ensureStarted()
// too, so onStart runs exactly once whoever asks first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/FieldTable.h"
#include "engine/MethodTable.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class Behaviour;
class Object;

/// Put first in every behaviour class body: names the class for the registry, the dump and
/// lookups. It leaves the access at private, as a class body starts, so write `public:` after it.
#define SK_BEHAVIOUR(Name)                                                                         \
public:                                                                                            \
    static constexpr std::string_view kClassName = #Name;                                          \
    std::string_view className() const override {                                                  \
        return kClassName;                                                                         \
    }                                                                                              \
    bool hearsContacts() const override {                                                          \
        return ::engine::overridesAny<                                                             \
            decltype(&Name::onContactBegin), decltype(&Name::onContactStay),                       \
            decltype(&Name::onContactEnd), decltype(&Name::onContactBegin2D)>;                     \
    }                                                                                              \
    bool hearsPointer() const override {                                                           \
        return ::engine::overridesAnyOf<void (::engine::Behaviour::*)(), decltype(&Name::onPress), \
                                        decltype(&Name::onDrag), decltype(&Name::onRelease)>;      \
    }                                                                                              \
                                                                                                   \
private:

/// True when one of the member pointer types names a class below Behaviour: `&T::f` has the type
/// of the class that declares f, so a callback that T (or a base between) overrides shows here.
template <class Base, class... Members>
inline constexpr bool overridesAnyOf = (!std::is_same_v<Members, Base> || ...);
template <class... Members>
inline constexpr bool overridesAny = overridesAnyOf<void (Behaviour::*)(Object&), Members...>;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual std::string_view className() const = 0;
    /// Methods callable by name (delayed calls, tween completions, button messages).
    virtual const MethodTable& methods() const;
    /// Fields that scene data may set.
    virtual const FieldTable& fields() const;

    // Engine callbacks; see the frame order in the engine contract.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}
    virtual void onContactBegin(Object& /*other*/) {}
    virtual void onContactStay(Object& /*other*/) {}
    virtual void onContactEnd(Object& /*other*/) {}
    virtual void onContactBegin2D(Object& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Whether the class overrides a contact callback (SK_BEHAVIOUR tells): physics pairs only
    /// the boxes that some behaviour can hear, so a crowd of items nobody listens to costs no
    /// pairs. True for a class written without SK_BEHAVIOUR.
    virtual bool hearsContacts() const { return true; }
    /// Whether the class overrides a pointer callback (SK_BEHAVIOUR tells), so that a press on
    /// its object reaches something. True for a class written without SK_BEHAVIOUR.
    virtual bool hearsPointer() const { return true; }

    Object& object() const { return *object_; }
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    /// Enables or disables; disabling ends the behaviour's step routines.
    void setEnabled(bool enabled);
    /// Enabled, not removed, and on an active object: such a behaviour gets frame calls.
    bool isActiveAndEnabled() const;
    /// True once the behaviour was removed or its object destroyed: it gets no further calls.
    bool removed() const { return removed_; }
    /// True once onStart has run.
    bool started() const { return started_; }
    /// Started and active and enabled: the frame's update step calls onUpdate.
    bool updates() const { return started_ && isActiveAndEnabled(); }
    /// Runs the pending onStart now when the behaviour can start (enabled, on an active object);
    /// true when it has started and is still attached. The gate of every call into the behaviour.
    bool ensureStarted();
    /// Enabled on an active object and started (a pending onStart runs now): may receive a
    /// pointer or contact callback. Checked again after the start, which may disable it.
    bool readyForEvent() { return isActiveAndEnabled() && ensureStarted() && isActiveAndEnabled(); }
    std::uint64_t serial() const { return serial_; }

    /// Calls a method of this behaviour by name; false when the class has no such method or the
    /// behaviour cannot receive calls (removed, or not started and unable to start).
    bool call(std::string_view method, std::optional<int> argument = std::nullopt);
    /// Calls a method by name after `seconds` of game time (while the behaviour lives).
    void invoke(std::string_view method, float seconds);
    /// The same, naming the method by its member pointer: `invoke(&Level1::TapOff, 2.2f)`.
    template <class Fn>
    requires std::is_member_function_pointer_v<Fn>
    void invoke(Fn method, float seconds) {
        if (const std::string* name = methodName(method)) invoke(*name, seconds);
    }
    /// The name under which this behaviour's method table lists `method`; a method missing from
    /// the table is a mistake in the class, so it is logged and nullptr returned.
    template <class Fn>
    requires std::is_member_function_pointer_v<Fn>
    const std::string* methodName(Fn method) const {
        const std::string* name = nameOf(methods(), method);
        if (name == nullptr) reportUnlisted();
        return name;
    }
    /// Starts a step routine; it runs now up to its first wait.
    void startRoutine(Routine routine);

    /// Shortcut for the engine's lookup by exact name (active objects only).
    Object* find(std::string_view name) const;

private:
    friend class Object;
    void reportUnlisted() const;
    /// Wakes or sleeps the behaviour as its flags and its object's now say: onEnable (and a start
    /// queued if it has not started) or onDisable (its step routines end first). Nothing when
    /// the awake state already agrees, so it may be called whenever a flag may have changed.
    void settle();
    /// Ends the behaviour: no further calls from now on, onDisable if it was awake, then
    /// onDestroy. Nothing the second time.
    void detach();

    Object* object_ = nullptr;
    Engine* engine_ = nullptr;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool removed_ = false;
    bool started_ = false;
    bool awake_ = false;  // onEnable ran without a matching onDisable
};

}  // namespace engine
