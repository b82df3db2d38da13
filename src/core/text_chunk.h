#pragma once

#include <cstddef>
#include <string_view>

namespace quillmark {

/// A block of text of fixed capacity that texts are appended to and never moved in. A block
/// of kHugeTextChunk bytes or more is asked of the system in huge pages where it gives them:
/// a large import fills tens of megabytes, and a fault per 4 KiB page is much of its time.
class TextChunk {
  public:
    static constexpr std::size_t kHugeTextChunk = std::size_t{2} << 20;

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
