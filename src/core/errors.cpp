#include "core/errors.h"

#include <cstring>

namespace quillmark {

std::string FileErrorText(const std::string& path, int errnoValue) {
    return path + ": " + std::strerror(errnoValue);
}

}  // namespace quillmark
