#include "core/large_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace quillmark {

void* AllocateLarge(std::size_t& bytes) {
    void* memory = nullptr;
    if (bytes >= kHugePageBytes / 2) {
        // On a huge-page boundary and in whole huge pages: the system backs nothing less so.
        bytes = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
        memory = std::aligned_alloc(kHugePageBytes, bytes);
        if (memory != nullptr) {
            ::madvise(memory, bytes, MADV_HUGEPAGE);
        }
    } else {
        memory = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void FreeLarge(void* memory) noexcept {
    std::free(memory);
}

}  // namespace quillmark
