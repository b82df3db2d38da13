#include "core/text_chunk.h"

#include <cstring>
#include <utility>

#include "core/large_memory.h"

namespace quillmark {

TextChunk::TextChunk(std::size_t capacity) : capacity_(capacity) {
    data_ = capacity_ == 0 ? nullptr : static_cast<char*>(AllocateLarge(capacity_));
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
    FreeLarge(data_);
}

void TextChunk::Append(std::string_view text) {
    if (!text.empty()) {
        std::memcpy(data_ + size_, text.data(), text.size());
        size_ += text.size();
    }
}

}  // namespace quillmark
