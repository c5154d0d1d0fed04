#pragma once

#include <bit>

namespace engine {

// std::bit_cast, which the browser's toolchain lacks (its compiler has the builtin beneath it).
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace engine
