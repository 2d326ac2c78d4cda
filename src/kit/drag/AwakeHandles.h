#pragma once
// The drag handles awake in the scene (enabled, on active objects), kept as they wake and sleep,
// so that the idle hint asks these few what waits for the child instead of walking every object
// of the world each frame.

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Services.h"

namespace game {

class DragCore;

class AwakeHandles {
public:
    /// The engine's list (made on first use).
    static AwakeHandles& of(engine::Engine& engine) {
        return engine.services().get<AwakeHandles>();
    }

    /// Called by a handle's onEnable and onDisable.
    void add(DragCore& handle) { handles_.push_back(&handle); }
    void remove(DragCore& handle) { std::erase(handles_, &handle); }
    /// In the order they woke; each one awake until its onDisable, which every end brings.
    const std::vector<DragCore*>& all() const { return handles_; }

private:
    std::vector<DragCore*> handles_;
};

}  // namespace game
