// Included before every source of the browser build (-include, see
// cmake/OrchardWeb.cmake) and nowhere else: the few C++20 library parts the
// game uses that the libc++ of Debian's emscripten 3.1.6 (LLVM 13's) lacks,
// made from what its compiler (clang 14) already has. Each is declared only
// where the library does not have it.
#pragma once

#ifdef __cplusplus
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#endif
