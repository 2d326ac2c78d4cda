#pragma once
// A service's place among the world's persistent objects. What the service shows in the world
// (the ads' cards) hangs below it, and the state dump lists it, under the service's name, with
// the persistent objects, so a dump says which services the game runs. It is never how the
// service is found: that is by type (Services.h), so a scene object of the same name hides
// nothing.

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

class World;

/// The name tag on a service's object: it does nothing but say whose object this is.
class ServiceTag final : public Behaviour {
public:
    /// `service` must outlive the tag (a name of static storage).
    explicit ServiceTag(std::string_view service) : service_(service) {}
    std::string_view className() const override { return service_; }
    bool hearsContacts() const override { return false; }

private:
    std::string_view service_;
};

/// Called when a service is installed: a persistent object of the service's name, tagged.
Object& makeServiceObject(World& world, std::string_view service);

}  // namespace engine
