#pragma once

#include <cstddef>

namespace quillmark {

/// The size of a huge page. From half of it on, memory is taken in whole huge pages on a
/// huge-page boundary, and the system is asked to back it so: a large import fills tens of
/// megabytes, and a fault per 4 KiB page is much of its time. The advice is only a wish; refused,
/// the pages are ordinary.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

/// At least `bytes` of memory, given back with FreeLarge; from half a huge page on, `bytes`
/// is rounded up to whole huge pages. Throws std::bad_alloc.
void* AllocateLarge(std::size_t& bytes);
void FreeLarge(void* memory) noexcept;

/// Hands out AllocateLarge's memory, for a vector that may grow large.
template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    explicit LargeAllocator(const LargeAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(AllocateLarge(bytes));
    }
    void deallocate(T* memory, std::size_t /*count*/) noexcept { FreeLarge(memory); }

    friend bool operator==(const LargeAllocator& /*a*/, const LargeAllocator& /*b*/) {
        return true;
    }
};

}  // namespace quillmark
