/*
 * Replaces the global operator new and delete with forms over malloc and free that add one to a
 * shared atomic counter for each allocation asked for. The count never goes down, so a caller
 * reads it before and after a stretch of code and takes the difference. Under a sanitizer the
 * replacements are left out and the count stays zero, which is why callers ask
 * counts_allocations() first.
 */
#include "support/alloc_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTROVA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KESTROVA_SANITIZED 1
#endif
#endif

namespace {

// Constant-initialized, so allocations by other files' static constructors already find it ready.
std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

namespace kestrova::testing {

#ifdef KESTROVA_SANITIZED
bool counts_allocations() { return false; }
#else
bool counts_allocations() { return true; }
#endif
std::uint64_t allocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace kestrova::testing

// A sanitizer's own operator new finds mismatched frees; it is left alone.
#ifndef KESTROVA_SANITIZED

namespace {

void* counted(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* counted_aligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
// free() takes memory from both malloc and aligned_alloc, so every delete can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif
