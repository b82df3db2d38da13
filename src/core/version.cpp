#include "core/version.h"

#include "version_info.h"

namespace quillmark {

std::string VersionText() {
    return std::to_string(build::kVersionMajor) + "." + std::to_string(build::kVersionMinor) + "." +
           std::to_string(build::kVersionPatch);
}

}  // namespace quillmark
