#pragma once
// The game's own services, owned by one engine: the game state, the ad networks, the analytics
// service, the sound controllers' state. The engine knows nothing of them but their types. The
// game installs them at set-up (plain state is made on its first use); each is found by its type,
// never by an object's name, so a scene object cannot hide one and two engines share nothing.
// They end after the engine's world, the last made first, so a behaviour's last onDestroy still
// reaches every service, and a service's own end still reaches the ones made before it.

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Services {
public:
    Services() = default;
    ~Services() { clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// Makes the service of type T from `args`; the one there already if it was made before.
    template <class T, class... Args>
    T& install(Args&&... args) {
        if (T* found = find<T>()) return *found;
        T* made = new T(std::forward<Args>(args)...);
        entries_.push_back({&kKey<T>, Owned(made, [](void* p) { delete static_cast<T*>(p); })});
        return *made;
    }
    /// The service of type T, or nullptr when none was installed.
    template <class T>
    T* find() const {
        for (const Entry& e : entries_)
            if (e.key == &kKey<T>) return static_cast<T*>(e.object.get());
        return nullptr;
    }
    /// The service of type T, made on its first use: for plain game state that starts empty.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        return install<T>();
    }

    /// Ends every service, the last made first. Called by the engine once its world has ended.
    /// A service ending may still find the ones made before it, never itself or a later one.
    void clear() {
        while (!entries_.empty()) {
            Entry last = std::move(entries_.back());
            entries_.pop_back();
        }
    }

private:
    // One address per type: a service's key, with no run-time type information.
    template <class T>
    static constexpr char kKey = 0;

    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        const char* key;
        Owned object;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
