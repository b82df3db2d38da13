#pragma once

#include <string>

namespace quillmark {

/// The program's version as shown to the user: major.minor.release ("1.0.0").
std::string VersionText();

}  // namespace quillmark
