#pragma once
#include <cstddef>
#include <new>

namespace pc {

// Allocates the blocks of objects made and dropped in bursts (display elements with their
// reference counts, listeners), keeping up to kKept freed blocks of each type for the next
// one: a screen change frees the old screen's elements and builds the new one's in the same
// tick. The kept blocks belong to the thread that freed them; the rest go back to the heap.
template <class T>
class ElementAllocator {
  public:
    using value_type = T;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kKept = 0;  // every block back to the heap, where it is checked
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr std::size_t kKept = 0;
#else
    static constexpr std::size_t kKept = 64;
#endif
#else
    static constexpr std::size_t kKept = 64;
#endif

    ElementAllocator() = default;
    template <class U>
    ElementAllocator(const ElementAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

    T* allocate(std::size_t n) {
        if (n == 1 && kept().count > 0) {
            Kept& k = kept();
            Free* f = k.head;
            k.head = f->next;
            --k.count;
            return reinterpret_cast<T*>(f);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        Kept& k = kept();
        if (n == 1 && k.count < kKept) {
            auto* f = reinterpret_cast<Free*>(p);
            f->next = k.head;
            k.head = f;
            ++k.count;
            return;
        }
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const ElementAllocator<U>&) const noexcept {
        return true;
    }

  private:
    struct Free {
        Free* next;
    };
    static_assert(sizeof(T) >= sizeof(Free) && alignof(T) <= alignof(std::max_align_t));
    // Plain data, so that it needs no destruction at thread exit: what is kept then stays.
    struct Kept {
        Free* head;
        std::size_t count;
    };
    static Kept& kept() {
        thread_local Kept k{nullptr, 0};
        return k;
    }
};

}  // namespace pc
