#pragma once

#include <cstddef>
#include <string_view>

namespace quillmark {

/// A block of text of fixed capacity that texts are appended to and never moved in; a large
/// one takes huge pages (see AllocateLarge).
class TextChunk {
  public:
    TextChunk() = default;
    explicit TextChunk(std::size_t capacity);
    TextChunk(const TextChunk& other);
    TextChunk(TextChunk&& other) noexcept;
    TextChunk& operator=(TextChunk other) noexcept;
    ~TextChunk();

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t room() const { return capacity_ - size_; }
    /// Appends the text; it must fit in the room left.
    void Append(std::string_view text);

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace quillmark
