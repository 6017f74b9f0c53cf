#pragma once
// Whether this build runs under a sanitizer: its allocator, shadow memory and
// instrumentation change what a process holds and how fast it runs, so tests
// that hold a resident size or the wall clock's pace leave those checks out.

namespace kestrova::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace kestrova::testing
