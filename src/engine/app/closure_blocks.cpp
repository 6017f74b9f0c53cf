#include <array>
#include <new>

#include "engine/app/support.hpp"

namespace kestrova::engine::detail {

namespace {

// Size classes of 32 to 512 bytes, each a list of free blocks threaded
// through the blocks themselves. A block given back on another thread than
// the one that took it joins that thread's list.
constexpr std::size_t kSmallest = 32;
constexpr std::size_t kClasses = 5;

struct FreeBlock {
    FreeBlock* next;
};

// Set once the thread's lists are gone, for the closures its last
// destructors still give back: those go straight to the heap.
thread_local bool t_lists_gone = false;

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* b = heads[c]) {
                heads[c] = b->next;
                ::operator delete(static_cast<void*>(b));
            }
        }
        t_lists_gone = true;
    }
};

FreeLists& free_lists() {
    thread_local FreeLists lists;
    return lists;
}

// The class of a size, or kClasses when it is larger than any.
std::size_t size_class(std::size_t size) {
    std::size_t c = 0;
    while (c < kClasses && (kSmallest << c) < size) ++c;
    return c;
}

}  // namespace

void* take_closure_block(std::size_t size) {
    const std::size_t c = size_class(size);
    if (c == kClasses) return ::operator new(size);
    if (t_lists_gone) return ::operator new(kSmallest << c);
    FreeBlock*& head = free_lists().heads[c];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new(kSmallest << c);
}

void give_closure_block(void* block, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (c == kClasses || t_lists_gone) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = free_lists().heads[c];
    head = new (block) FreeBlock{head};
}

}  // namespace kestrova::engine::detail
