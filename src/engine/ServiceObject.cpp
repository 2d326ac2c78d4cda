/*
 * Gives a service a persistent object; the object's name is passed as a string, the tag's as a
 * view.
 */
#include "engine/ServiceObject.h"

#include <string>

#include "engine/World.h"

namespace engine {

Object& makeServiceObject(World& world, std::string_view service) {
    Object& holder = world.create(std::string(service));
    world.keepAcrossLoads(holder);
    holder.addBehaviour<ServiceTag>(service);
    return holder;
}

}  // namespace engine
