#pragma once
#include <array>
#include <cstddef>
#include <memory>

namespace pc {

// A fixed number of default-made elements, set when it is made: up to N of them live inside
// the object itself, more in one block of their own. For small per-element tables that would
// otherwise cost an allocation each (a clip's one slot per layer).
template <class T, std::size_t N>
class InlineArray {
  public:
    explicit InlineArray(std::size_t n)
        : size_(n),
          heap_(n > N ? std::make_unique<T[]>(n) : nullptr),
          data_(heap_ ? heap_.get() : near_.data()) {}
    InlineArray(const InlineArray&) = delete;
    InlineArray& operator=(const InlineArray&) = delete;

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

  private:
    std::size_t size_;
    std::unique_ptr<T[]> heap_;
    T* data_;
    std::array<T, N> near_{};
};

}  // namespace pc
