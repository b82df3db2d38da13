#pragma once

#include <array>
#include <streambuf>

namespace quillmark::cli {

/// An output buffer over a file descriptor (standard output) that keeps the system's reason
/// for its first failed write, so a failure found later can still be told with its reason.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    /// The errno of the first failed write; 0 while every write went through.
    int failure() const { return failure_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();

    int fd_;
    int failure_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace quillmark::cli
