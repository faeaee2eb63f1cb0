#pragma once
#include <cstddef>
#include <new>

namespace pc {

// Whether freed blocks may be kept for reuse: not under the address sanitizer, which checks
// every block it sees go back to the heap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepFreedBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepFreedBlocks = false;
#else
inline constexpr bool kKeepFreedBlocks = true;
#endif
#else
inline constexpr bool kKeepFreedBlocks = true;
#endif

// A thread's freed blocks of one size, kept for reuse: a list threaded through the blocks
// themselves. Plain data, so that it needs no destruction at thread exit: what is kept then
// stays.
struct KeptBlocks {
    struct Free {
        Free* next;
    };
    Free* head = nullptr;
    std::size_t count = 0;

    // A kept block, or null.
    void* take() {
        if (count == 0) return nullptr;
        Free* f = head;
        head = f->next;
        --count;
        return f;
    }
    // Keeps `p` unless `most` are kept already; false when it was not kept.
    bool keep(void* p, std::size_t most) {
        if (count >= most) return false;
        auto* f = static_cast<Free*>(p);
        f->next = head;
        head = f;
        ++count;
        return true;
    }
};

// Allocates the blocks of objects made and dropped in bursts (display elements with their
// reference counts, listeners), keeping up to kKept freed blocks of each type for the next
// one: a screen change frees the old screen's elements and builds the new one's in the same
// tick. The kept blocks belong to the thread that freed them; the rest go back to the heap.
template <class T>
class ElementAllocator {
  public:
    using value_type = T;
    static constexpr std::size_t kKept = kKeepFreedBlocks ? 64 : 0;

    ElementAllocator() = default;
    template <class U>
    ElementAllocator(const ElementAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

    T* allocate(std::size_t n) {
        if (n == 1)
            if (void* p = kept().take()) return static_cast<T*>(p);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && kept().keep(p, kKept)) return;
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const ElementAllocator<U>&) const noexcept {
        return true;
    }

  private:
    static_assert(sizeof(T) >= sizeof(KeptBlocks::Free) && alignof(T) <= alignof(std::max_align_t));
    static KeptBlocks& kept() {
        // NOLINTNEXTLINE(bugprone-dynamic-static-initializers): constant, as constinit says
        constinit thread_local KeptBlocks k;
        return k;
    }
};

// Allocates the arrays of short lists made and dropped in bursts (children lists): a block
// holds 1, 2, 4 ... 32 elements, and up to kKept freed blocks of each size are kept for the
// next list of that size. Longer lists go to the heap. Like ElementAllocator, the kept blocks
// belong to the thread that freed them.
template <class T>
class ListAllocator {
  public:
    using value_type = T;
    static constexpr std::size_t kKept = kKeepFreedBlocks ? 64 : 0;
    static constexpr std::size_t kSizes = 6;  // blocks of 1 .. 32 elements

    ListAllocator() = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

    T* allocate(std::size_t n) {
        const std::size_t c = sizeOf(n);
        if (c >= kSizes) return static_cast<T*>(::operator new(n * sizeof(T)));
        if (void* p = kept()[c].take()) return static_cast<T*>(p);
        return static_cast<T*>(::operator new((std::size_t{1} << c) * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t c = sizeOf(n);
        if (c < kSizes && kept()[c].keep(p, kKept)) return;
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const ListAllocator<U>&) const noexcept {
        return true;
    }

  private:
    static_assert(sizeof(T) >= sizeof(KeptBlocks::Free) && alignof(T) <= alignof(std::max_align_t));
    // The size class of an n-element block: the smallest c with 2^c >= n.
    static std::size_t sizeOf(std::size_t n) {
        std::size_t c = 0;
        while ((std::size_t{1} << c) < n && c < kSizes) ++c;
        return c;
    }
    static KeptBlocks* kept() {
        // NOLINTNEXTLINE(bugprone-dynamic-static-initializers): constant, as constinit says
        constinit thread_local KeptBlocks k[kSizes];
        return k;
    }
};

}  // namespace pc
