#pragma once
// Small owning and type-erasing helpers. The framework's headers are included
// by every client module; the standard <memory> and <functional> alone would
// cost most of a second per file, so these stand in for them.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace kestrova::engine {

namespace detail {
// Blocks for the closures of Fn, kept for reuse on this thread's free list
// of their size class: a frame's deferred commands take and give back the
// same few blocks instead of going to the heap for each. Closures larger
// than the largest class come from the heap as before.
void* take_closure_block(std::size_t size);
void give_closure_block(void* block, std::size_t size) noexcept;
}  // namespace detail

// A shared, type-erased callable. Copies share one target (single-threaded
// reference count), so closures need not be copyable.
template <typename Sig>
class Fn;

template <typename R, typename... A>
class Fn<R(A...)> {
public:
    // The head of every target: two function pointers in place of virtual
    // functions, since there are thousands of closures, and a virtual one
    // would bring a vtable, a type description and the closure type's long
    // name into every file using it. A target laid out by its maker (a
    // deferred insert keeps its values in the same block) begins with one
    // and is handed over with `adopt`.
    struct Block {
        int refs = 1;
        R (*call)(Block*, A...);
        void (*drop)(Block*) noexcept;
    };
    // Takes over a block whose `drop` ends and frees it.
    static Fn adopt(Block* block) {
        Fn f;
        f.p_ = block;
        return f;
    }

private:
    template <typename F>
    struct Impl final : Block {
        static_assert(alignof(F) <= alignof(std::max_align_t), "a closure block is aligned as the heap's");
        F f;
        explicit Impl(F&& fn) : Block{1, &invoke, &destroy}, f(static_cast<F&&>(fn)) {}
        static R invoke(Block* b, A... args) { return static_cast<Impl*>(b)->f(static_cast<A&&>(args)...); }
        static void destroy(Block* b) noexcept { delete static_cast<Impl*>(b); }
        static void* operator new(std::size_t size) { return detail::take_closure_block(size); }
        static void operator delete(void* block, std::size_t size) noexcept { detail::give_closure_block(block, size); }
    };

public:
    Fn() = default;
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, Fn> &&
                                                      std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
    Fn(F&& fn) : p_(new Impl<std::decay_t<F>>(std::decay_t<F>(static_cast<F&&>(fn)))) {}
    Fn(const Fn& o) : p_(o.p_) {
        if (p_) ++p_->refs;
    }
    Fn(Fn&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Fn& operator=(Fn o) noexcept {
        Block* t = p_;
        p_ = o.p_;
        o.p_ = t;
        return *this;
    }
    ~Fn() {
        if (p_ && --p_->refs == 0) p_->drop(p_);
    }

    R operator()(A... args) const { return p_->call(p_, static_cast<A&&>(args)...); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    Block* p_ = nullptr;
};

// A move-only owning pointer.
template <typename T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* p) : p_(p) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Owned(Owned<U>&& o) noexcept : p_(o.release()) {}
    Owned(Owned&& o) noexcept : p_(o.release()) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) {
            delete p_;
            p_ = o.release();
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { delete p_; }

    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void reset() {
        delete p_;
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

template <typename T, typename... Args>
Owned<T> make_owned(Args&&... args) {
    return Owned<T>(new T(static_cast<Args&&>(args)...));
}

// An owned value of a type known only to its creator.
class AnyBox {
public:
    AnyBox() = default;
    template <typename T>
    static AnyBox make(T&& value) {
        using V = std::remove_cvref_t<T>;
        AnyBox b;
        b.p_ = new V(static_cast<T&&>(value));
        b.del_ = [](void* p) { delete static_cast<V*>(p); };
        return b;
    }
    AnyBox(AnyBox&& o) noexcept : p_(o.p_), del_(o.del_) { o.p_ = nullptr; }
    AnyBox& operator=(AnyBox&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = o.p_;
            del_ = o.del_;
            o.p_ = nullptr;
        }
        return *this;
    }
    AnyBox(const AnyBox&) = delete;
    AnyBox& operator=(const AnyBox&) = delete;
    ~AnyBox() { reset(); }

    void* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) del_(p_);
        p_ = nullptr;
    }

private:
    void* p_ = nullptr;
    void (*del_)(void*) = nullptr;
};

}  // namespace kestrova::engine
