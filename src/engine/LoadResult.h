#pragma once
// What every loader of the game's files returns: the value read, or one line that names the file
// and the field and says what is wrong with it ("data/sounds.json: sounds.click.length: expected
// a positive number"). Loaders never throw and never half-fill their output.

#include <string>
#include <utility>
#include <variant>

namespace engine {

/// A loader's complaint: one line naming the file and the field.
struct LoadError {
    std::string message;
};

template <class T>
class [[nodiscard]] LoadResult {
public:
    LoadResult(T value) : state_(std::move(value)) {}
    LoadResult(LoadError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    /// The value; only when ok().
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    /// The complaint, or "" when ok().
    const std::string& error() const {
        static const std::string kNone;
        return ok() ? kNone : std::get<1>(state_).message;
    }

private:
    std::variant<T, LoadError> state_;
};

/// For loaders that fill something in place (a scene into the world): done, or the complaint.
template <>
class [[nodiscard]] LoadResult<void> {
public:
    LoadResult() = default;
    LoadResult(LoadError error) : error_(std::move(error.message)) {}

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

}  // namespace engine
