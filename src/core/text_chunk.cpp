#include "core/text_chunk.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace quillmark {
namespace {

// Huge-page chunks start on a huge-page boundary and fill whole huge pages, the system's
// condition for backing them so; the advice is only a wish, and a system that ignores it
// still gives ordinary pages.
char* Allocate(std::size_t& capacity) {
    void* memory = nullptr;
    if (capacity >= TextChunk::kHugeTextChunk) {
        const std::size_t huge = TextChunk::kHugeTextChunk;
        capacity = (capacity + huge - 1) / huge * huge;
        memory = std::aligned_alloc(huge, capacity);
        if (memory != nullptr) {
            ::madvise(memory, capacity, MADV_HUGEPAGE);
        }
    } else {
        memory = std::malloc(capacity);
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(memory);
}

}  // namespace

TextChunk::TextChunk(std::size_t capacity) : capacity_(capacity) {
    data_ = capacity_ == 0 ? nullptr : Allocate(capacity_);
}

TextChunk::TextChunk(const TextChunk& other) : TextChunk(other.capacity_) {
    if (other.size_ != 0) {
        std::memcpy(data_, other.data_, other.size_);
    }
    size_ = other.size_;
}

TextChunk::TextChunk(TextChunk&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextChunk& TextChunk::operator=(TextChunk other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

TextChunk::~TextChunk() {
    std::free(data_);
}

void TextChunk::Append(std::string_view text) {
    if (!text.empty()) {
        std::memcpy(data_ + size_, text.data(), text.size());
        size_ += text.size();
    }
}

}  // namespace quillmark
