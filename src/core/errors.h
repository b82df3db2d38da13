#pragma once

#include <stdexcept>
#include <string>

namespace quillmark {

/// A file could not be opened, created, read or written; what() is the text shown to the user.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A text that should hold a whole number does not; what() is the text shown to the user.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The message for a failed system call on a file: "<path>: <system error text>".
std::string FileErrorText(const std::string& path, int errnoValue);

}  // namespace quillmark
