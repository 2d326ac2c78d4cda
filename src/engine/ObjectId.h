#pragma once
// Generation-checked handle of a scene object slot; a stale id never resolves to a newer object.

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr auto operator<=>(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        // Both halves in 64 bits, whatever the width of size_t.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.generation) << 32) ^
                                          id.index);
    }
};
