#pragma once
// The coroutine types the engine's routines are made of, under names of the engine's own: the
// standard's, or where the C++ library still keeps them in std::experimental (the browser's),
// those.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
