#pragma once
// Behaviour classes by their exact class name, so scene data can attach them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

class BehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;

    template <class T>
    void add() {
        factories_[std::string(T::kClassName)] = [] { return std::make_unique<T>(); };
    }
    /// A new behaviour of that class, or nullptr when no class has that name.
    std::unique_ptr<Behaviour> create(std::string_view className) const;
    bool has(std::string_view className) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
